// Small text helpers shared by the SVG charts and the HTML page: escaping
// of text for XML and HTML, and numbers rounded for display.
#pragma once

#include <string>
#include <string_view>

namespace tavro::results {

// `text` with &, <, >, " and ' replaced by their entities, and control
// characters other than tab and line feed dropped (XML cannot hold them).
std::string EscapeMarkup(std::string_view text);

// `value` with `decimals` digits after the point, "-0" shown as "0"; a value
// that is not finite shows as "n/a".
std::string Fixed(double value, int decimals);

// `value` with about `significant` significant digits, without exponent for
// magnitudes from 1e-5 to 1e7 (a display value, not a stored one).
std::string Significant(double value, int significant);

}  // namespace tavro::results
