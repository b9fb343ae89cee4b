// Small pieces of markup shared by the HTML page and the summary fragment:
// escaping, the rounding of forces and lengths for reading, a method's
// label and a row of a two-column table.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "results/Markup.h"
#include "tavro/Results.h"

namespace tavro::results::html {

inline std::string E(std::string_view text) { return EscapeMarkup(text); }

inline std::string Force(double v) { return Fixed(v, 1); }
inline std::string Length(double v) { return Fixed(v, 2); }

inline const MethodResult* MethodByNumber(const Results& r, int32_t method) {
  for (const MethodResult& m : r.methods) {
    if (m.method == method) return &m;
  }
  return nullptr;
}

inline std::string MethodLabel(const Results& r, int32_t method) {
  if (method <= 0) return "";
  const MethodResult* m = MethodByNumber(r, method);
  return m != nullptr ? m->name : fmt::format("method {}", method);
}

inline void Row(std::string& out, const std::string& label, const std::string& value) {
  out += "<tr><th class=\"text\">" + E(label) + "</th><td>" + value + "</td></tr>\n";
}

}  // namespace tavro::results::html
