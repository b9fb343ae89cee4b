/*
 * Turns the raw bytes of a delivery file into text the parsers can walk and the messages can show.
 * TextOf and SplitLines return views into the caller's buffer, so the contents must outlive the
 * lines. ParseDeliveryNumber rewrites a field into a form std::from_chars takes. DisplayText and
 * LineList build the strings that the notes and ThrowCptError put before the user.
 */
#include "cptimport/DeliveryText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "cptimport/CptRecord.h"

namespace tavro {

std::string_view TextOf(std::string_view contents) {
  // The byte-order mark is removed only at the very start; the cut below drops everything from the
  // first 0x1A byte on, wherever it stands.
  if (contents.substr(0, 3) == "\xEF\xBB\xBF") contents.remove_prefix(3);
  const size_t mark = contents.find('\x1a');  // Ctrl-Z ends a DOS text file
  if (mark != std::string_view::npos) contents = contents.substr(0, mark);
  return contents;
}

std::vector<std::string_view> SplitLines(std::string_view contents) {
  contents = TextOf(contents);
  std::vector<std::string_view> lines;
  // Empty input gives no lines, and a final LF adds no empty line: "a\r\nb\n" gives {"a", "b"},
  // while "a\n\n" gives {"a", ""}.
  while (!contents.empty()) {
    const size_t end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    contents.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool ParseDeliveryNumber(std::string_view text, bool decimalComma, double& value) {
  text = TrimBlanks(text);
  // from_chars takes a leading '-' but not '+', so one '+' is removed here; text longer than 64
  // bytes is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 64) return false;
  std::string normal(text);
  for (char& c : normal) {
    if (c == 'D' || c == 'd') c = 'E';
    if (c == ',' && decimalComma) c = '.';
  }
  // from_chars takes "inf" and "nan"; a delivery's number never is one.
  for (const char c : normal) {
    // Without decimalComma a comma reaches this check and fails it, so "12,5" is refused rather
    // than read as 12; with it "12,5" becomes 12.5, and "1.5D3" becomes 1500 either way.
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e')) return false;
  }
  double parsed = 0;
  const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
  if (error != std::errc() || end != normal.data() + normal.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

namespace {

// Length of the UTF-8 sequence starting at `at`, or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  // Leads 0xC0, 0xC1 and above 0xF4 are rejected, as is a continuation byte (0x80-0xBF) standing
  // as a lead; each following byte must match 10xxxxxx.
  const size_t length = (lead >= 0xC2 && lead <= 0xDF)   ? 2
                        : (lead >= 0xE0 && lead <= 0xEF) ? 3
                        : (lead >= 0xF0 && lead <= 0xF4) ? 4
                                                         : 0;
  if (length == 0) return 0;
  if (at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace

std::string DisplayText(std::string_view text) {
  std::string out;
  // The choice is made once for the whole text: one invalid sequence makes every byte from 0x80 up
  // be re-encoded as ISO-8859-1, so 0xE9 becomes 0xC3 0xA9.
  const bool utf8 = IsUtf8(text);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += '?';
    } else if (byte < 0x80 || utf8) {
      out += c;
    } else {  // ISO-8859-1: the byte is the code point
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

std::string LineList(const std::vector<int>& lines, size_t shown) {
  std::vector<std::pair<int, int>> runs;  // first and last line of each run
  for (const int line : lines) {
    if (!runs.empty() && line == runs.back().second + 1) {
      runs.back().second = line;
    } else {
      runs.emplace_back(line, line);
    }
  }
  const size_t listedRuns = std::min(runs.size(), shown);
  size_t listedLines = 0;
  std::string text = lines.size() == 1 ? "line " : "lines ";
  for (size_t k = 0; k < listedRuns; ++k) {
    const auto [first, last] = runs[k];
    // " and " goes only before the last of all runs; when `shown` cuts the runs off, the listed
    // ones are joined by commas and the rest are counted in lines, not runs.
    if (k > 0) text += (k + 1 == runs.size()) ? " and " : ", ";
    text += first == last ? fmt::format("{}", first) : fmt::format("{}-{}", first, last);
    listedLines += static_cast<size_t>(last - first + 1);
  }
  if (listedLines < lines.size()) text += fmt::format(" and {} more", lines.size() - listedLines);
  return text;
}

std::string Counted(size_t count, std::string_view singular, std::string_view plural) {
  return fmt::format("{} {}", count, count == 1 ? singular : plural);
}

std::string Fixed(double value, int decimals) { return fmt::format("{:.{}f}", value, decimals); }

}  // namespace tavro

namespace tavro {

void ThrowCptError(const std::string& file, int line, const std::string& problem) {
  // One line whatever the file held: a field's line end or control byte shows as '?'.
  if (line > 0) throw CptImportError(fmt::format("{}, line {}: {}", DisplayText(file), line, DisplayText(problem)));
  throw CptImportError(fmt::format("{}: {}", DisplayText(file), DisplayText(problem)));
}

}  // namespace tavro
