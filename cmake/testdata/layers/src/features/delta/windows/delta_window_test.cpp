#include "features/alpha/windows/alpha_window.h"
