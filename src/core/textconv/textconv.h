// Text conversions at the program's file and format boundaries: UTF-8/UTF-16, code pages,
// HTML entities, CSV values, HTTP form encoding and Base64.
#pragma once

#include "core/textconv/base64.h"
#include "core/textconv/codepage.h"
#include "core/textconv/csv.h"
#include "core/textconv/entities.h"
#include "core/textconv/form_encoding.h"
#include "core/textconv/utf.h"
