// The units that CPT delivery files write, as factors to the importer's
// working units (m and kPa). Unit strings are free text: "MPa",
// "Mpa", "MPa (megaPascal)", "MN/m2", "MN/m²", "kN/m2", "m (meter)".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// The unit in a comparable form: lower case, a parenthesised part dropped,
// blanks removed, a superscript ² (UTF-8 or ISO-8859-1) or ^2 written 2.
std::string NormalisedUnit(std::string_view unit);

// Factor that turns a value in `unit` into m; nothing for a unit that is
// not a length this table knows.
std::optional<double> MetresPer(std::string_view unit);

// Factor that turns a value in `unit` into kPa; nothing for a unit that is
// not a stress this table knows (a force such as "kN" is not one).
std::optional<double> KilopascalsPer(std::string_view unit);

}  // namespace tavro
