// The shared library carries the whole engine (linked in from tavro_core);
// its version script exports ITAVRO and nothing else. This file only gives
// the library a translation unit of its own.
#include "tavro/tavro.h"
