#include "input/InputRefusal.h"

#include <charconv>

#include "tavro/Errors.h"

namespace tavro {

std::string ValueText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string ValueText(int32_t value) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void RefuseInput(const std::string& fileName, const std::string& record, const std::string& problem) {
  throw FatalInputError(fileName + ", " + record + ": " + problem);
}

}  // namespace tavro
