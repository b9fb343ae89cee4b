// The values of an input file as the refusal messages show them (the words
// of the messages are in output/Messages.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace tavro {

// The value as the message shows it: the shortest decimal that reads back
// as the same number (60, 0.5, 2.9e+07).
std::string ValueText(double value);
std::string ValueText(int32_t value);

}  // namespace tavro
