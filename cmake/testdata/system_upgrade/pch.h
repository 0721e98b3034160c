#include <fake_system.h>
