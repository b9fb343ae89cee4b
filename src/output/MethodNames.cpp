/*
 * Maps a method's input number, 1 to 9, to its file key and its display name through one table
 * indexed by the number less one.
 */
#include "output/MethodNames.h"

namespace tavro {
namespace {

struct Names {
  const char* key;
  const char* name;
};

// Indexed by the method's number less 1.
constexpr Names kNames[] = {
    {"fhwa", "FHWA"},           {"usace", "USACE"}, {"lambda", "Revised Lambda"},
    {"api", "API RP 2A"},       {"user", "User-specified"}, {"ngi", "NGI"},
    {"icp", "ICP/MTD"},         {"fugro", "FUGRO"},  {"uwa", "UWA"},
};

}  // namespace

// Numbers outside 1..9 never index the table; both functions then return an empty C string.
const char* MethodKey(int flag) { return flag >= 1 && flag <= 9 ? kNames[flag - 1].key : ""; }
const char* MethodName(int flag) { return flag >= 1 && flag <= 9 ? kNames[flag - 1].name : ""; }

}  // namespace tavro
