// The TOML parser (toml++), compiled once here: the headers elsewhere
// declare it, and the command loads no shared library for it.
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
