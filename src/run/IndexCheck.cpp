/*
 * Raises an InternalError naming the index that fell outside the one-based range 1..capacity.
 */
#include <string>

#include "tavro/FixedArray.h"

namespace tavro {

void ThrowIndexOutOfRange(const char* what, int index, int capacity) {
  throw InternalError(std::string(what) + " index " + std::to_string(index) +
                      " outside 1.." + std::to_string(capacity));
}

}  // namespace tavro
