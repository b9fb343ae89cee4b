// Marks the functions and classes that the shared library exports.
#pragma once

#define TAVRO_API __attribute__((visibility("default")))
