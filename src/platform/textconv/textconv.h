// Text conversions at the program's file and format boundaries: UTF-8/UTF-16, code pages,
// HTML entities, CSV values, HTTP form encoding and Base64.
#pragma once

#include "platform/textconv/base64.h"
#include "platform/textconv/codepage.h"
#include "platform/textconv/csv.h"
#include "platform/textconv/entities.h"
#include "platform/textconv/form_encoding.h"
#include "platform/textconv/utf.h"
