/*
 * Raises the index-out-of-range message that every fixed array's bounds check ends in.
 */
#include <string>

#include "engine/FixedArray.h"
#include "output/Messages.h"

namespace tavro {

void ThrowIndexOutOfRange(const char* what, int index, int capacity) {
  // Passes the kind of index, the refused value and the capacity, all as text.
  ThrowMessage(MessageId::kIndexOutOfRange, {what, std::to_string(index), std::to_string(capacity)});
}

}  // namespace tavro
