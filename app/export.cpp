// The shared library carries the whole engine (linked in from tavro_core,
// compiled with hidden visibility); it exports ITAVRO and the functions and
// classes that include/tavro/ marks TAVRO_API, through the version script
// app/tavro.map. This file only gives the library a translation unit of its
// own.
#include "tavro/tavro.h"
