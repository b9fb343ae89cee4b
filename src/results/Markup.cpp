#include "results/Markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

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
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') break;
        out += c;
    }
  }
  return out;
}

std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "n/a";
  std::string text = fmt::format("{:.{}f}", value, decimals);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string Significant(double value, int significant) {
  if (!std::isfinite(value)) return "n/a";
  if (value == 0) return "0";
  const double magnitude = std::abs(value);
  if (magnitude < 1e-5 || magnitude >= 1e7) return fmt::format("{:.{}e}", value, significant - 1);
  const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  return Fixed(value, std::max(0, significant - integerDigits));
}

}  // namespace tavro::results
