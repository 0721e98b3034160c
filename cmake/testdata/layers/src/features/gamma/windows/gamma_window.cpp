#include "features/gamma/windows/gamma_window.h"
