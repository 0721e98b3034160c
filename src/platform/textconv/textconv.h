// Text conversions at the program's file and format boundaries: UTF-8/UTF-16 and code pages.
#pragma once

#include "platform/textconv/codepage.h"
#include "platform/textconv/utf.h"
