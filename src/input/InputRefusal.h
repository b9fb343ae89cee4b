// Refusal of an input file whose contents the analysis cannot use: one
// message naming the file, the record and what was wrong with the value read.
#pragma once

#include <cstdint>
#include <string>

namespace tavro {

// The value as the message shows it: the shortest decimal that reads back
// as the same number (60, 0.5, 2.9e+07).
std::string ValueText(double value);
std::string ValueText(int32_t value);

// Throws FatalInputError "<file>, <record>: <problem>".
[[noreturn]] void RefuseInput(const std::string& fileName, const std::string& record, const std::string& problem);

}  // namespace tavro
