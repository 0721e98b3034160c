// Its tests may include what their test dependencies bring.
#include "top/top.h"
