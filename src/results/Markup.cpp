/*
 * Escapes text for XML and HTML, and formats doubles for display; both number formatters write
 * "n/a" for a value that is not finite.
 */
#include "results/Markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tavro::results {

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        // Carriage returns and other bytes below 0x20 are dropped. Bytes of 0x80 and above pass
        // unchanged, so UTF-8 sequences survive.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') break;
        out += c;
    }
  }
  return out;
}

std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "n/a";
  std::string text = fmt::format("{:.{}f}", value, decimals);
  // -0.001 with 2 decimals formats as "-0.00". That text holds only '-', '0' and '.', so the minus
  // is erased, giving "0.00".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string Significant(double value, int significant) {
  if (!std::isfinite(value)) return "n/a";
  if (value == 0) return "0";
  const double magnitude = std::abs(value);
  if (magnitude < 1e-5 || magnitude >= 1e7) return fmt::format("{:.{}e}", value, significant - 1);
  // 123.456 with 4 significant digits: log10 is about 2.09, so integerDigits is 3, decimals is 1,
  // and the text is "123.5".
  const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  const int decimals = std::max(0, significant - integerDigits);
  const std::string text = Fixed(value, decimals);
  // 9.9996e-5 rounds up to the next power of ten and takes one digit less.
  if (decimals > 0 && std::abs(std::stod(text)) >= std::pow(10.0, integerDigits)) return Fixed(value, decimals - 1);
  return text;
}

}  // namespace tavro::results
