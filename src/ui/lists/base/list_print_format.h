// The print format of the printed and PDF lists, kept by the list export library.
#pragma once

#include "ui/lists/export/list_print_format.h"
