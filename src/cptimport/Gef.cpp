/*
 * Reads a GEF-CPT-Report into one CptTest. ReadGef splits the lines, ReadHeader collects the
 * #KEYWORD= lines up to #EOH=, and ReadLayout turns them into a GefLayout: which two columns,
 * their factors to m and kPa, the separators and the pre-excavated depth. ReadData then walks
 * every line after #EOH= with that layout, converting each record and noting what it drops. Any
 * malformed header or data line refuses the whole file through ThrowCptError, and
 * HeaderLine::rawValue views into the caller's contents, which must outlive the header.
 */
#include "cptimport/Gef.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "cptimport/DeliveryText.h"
#include "cptimport/DeliveryUnits.h"

namespace tavro {
namespace {

// Quantity numbers of a GEF-CPT-Report's columns.
constexpr int kPenetrationLength = 1;
constexpr int kConeResistance = 2;
constexpr int kInclination = 8;
constexpr int kCorrectedDepth = 11;
// Index of the pre-excavated depth among the #MEASUREMENTVAR values.
constexpr int kPreExcavatedDepth = 13;
// The void a column holds when the header declares none.
constexpr double kDefaultVoid = -9999.0;

struct HeaderLine {
  std::string keyword;              // upper case
  std::string_view rawValue;        // the text after '='
  std::vector<std::string> values;  // split at unescaped commas, unescaped, trimmed
  int line = 0;
};

// Splits a header value at its commas; \, \= \# and \\ stand for the
// character itself.
std::vector<std::string> SplitHeaderValue(std::string_view value) {
  // Starting with one empty value makes every result hold at least one element, so callers may
  // take front() of an empty value; "a\,b, c" gives {"a,b", "c"}, and a backslash before any other
  // character is kept.
  std::vector<std::string> values(1);
  for (size_t k = 0; k < value.size(); ++k) {
    const char c = value[k];
    if (c == '\\' && k + 1 < value.size() && std::string_view(",=#\\").find(value[k + 1]) != std::string_view::npos) {
      values.back() += value[++k];
    } else if (c == ',') {
      values.emplace_back();
    } else {
      values.back() += c;
    }
  }
  for (std::string& v : values) v = std::string(TrimBlanks(v));
  return values;
}

struct Column {
  int number = 0;  // 1-based
  std::string unit;
  int quantity = 0;
  int line = 0;
  double voidValue = kDefaultVoid;
};

// The header of the file and the line index where its data start.
struct GefHeader {
  std::vector<HeaderLine> lines;
  size_t dataStart = 0;
};

GefHeader ReadHeader(const std::vector<std::string_view>& lines, const std::string& file) {
  GefHeader header;
  // Blank lines are skipped anywhere in the header; every other line before #EOH= must start with
  // '#' and hold '=', and the keyword is the upper-cased, trimmed text between them.
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string_view text = TrimBlanks(lines[k]);
    const int lineNumber = static_cast<int>(k) + 1;
    if (text.empty()) continue;
    if (text.front() != '#') {
      ThrowCptError(file, lineNumber, "the header ends before #EOH= (a header line starts with #KEYWORD=)");
    }
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
      ThrowCptError(file, lineNumber, "a header line without '=' after its keyword");
    HeaderLine h;
    for (const char c : TrimBlanks(text.substr(1, equals - 1))) h.keyword += static_cast<char>(std::toupper(c));
    h.rawValue = text.substr(equals + 1);
    h.values = SplitHeaderValue(h.rawValue);
    h.line = lineNumber;
    if (h.keyword == "EOH") {
      // dataStart is the 0-based index of the line after #EOH=; the #EOH= line itself is not kept
      // among the header lines.
      header.dataStart = k + 1;
      return header;
    }
    header.lines.push_back(std::move(h));
  }
  ThrowCptError(file, 0, "no #EOH= ends the header");
}

// The one-character separator of #COLUMNSEPARATOR= / #RECORDSEPARATOR=:
// nothing when it is absent or blank.
std::optional<char> Separator(const HeaderLine& h) {
  std::string_view value = h.rawValue;
  // The line was trimmed already, so only spaces after '=' remain to strip; a blank separator
  // therefore gives nothing, which SplitRecord treats as splitting at whitespace.
  while (!value.empty() && (value.front() == ' ' || value.back() == ' ' || value.back() == '\r')) {
    if (value.front() == ' ')
      value.remove_prefix(1);
    else
      value.remove_suffix(1);
  }
  if (value.empty()) return std::nullopt;
  // A backslash escapes the separator ("\;" gives ';'); only the first character counts.
  if (value.size() >= 2 && value.front() == '\\') return value[1];
  return value.front();
}

int ParseIndex(const HeaderLine& h, size_t field, const std::string& file) {
  double value = 0;
  // field is 0-based and the message counts from 1; the value must be a whole number from 1 to
  // 100000, so "2.0" passes while "2.5" or "0" refuse the file.
  if (field >= h.values.size() || !ParseDeliveryNumber(h.values[field], false, value) || value < 1 ||
      value != std::floor(value) || value > 100000) {
    ThrowCptError(file, h.line, fmt::format("#{}= needs a column or index number as value {}", h.keyword, field + 1));
  }
  return static_cast<int>(value);
}

bool IsCptReport(const std::string& code) {
  std::string upper;
  for (const char c : code) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A case-insensitive substring test: "GEF-CPT-Report" and "gef-cpt-report" both pass.
  return upper.find("CPT-REPORT") != std::string::npos;
}

// Splits a data record into its fields: at `separator`, or at runs of
// blanks and tabs when there is none. Fields are trimmed; empty fields
// after the last value (a trailing separator) are dropped.
std::vector<std::string_view> SplitRecord(std::string_view record, std::optional<char> separator) {
  std::vector<std::string_view> fields;
  // A space separator is handled like none, by whitespace runs; with a real separator empty middle
  // fields are kept so column numbers stay in place: "1;;3;" gives {"1", "", "3"}.
  if (separator && *separator != ' ') {
    while (true) {
      const size_t end = record.find(*separator);
      fields.push_back(TrimBlanks(record.substr(0, end)));
      if (end == std::string_view::npos) break;
      record.remove_prefix(end + 1);
    }
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
  } else {
    size_t k = 0;
    while (k < record.size()) {
      while (k < record.size() && (record[k] == ' ' || record[k] == '\t' || record[k] == '\r')) ++k;
      const size_t start = k;
      while (k < record.size() && record[k] != ' ' && record[k] != '\t' && record[k] != '\r') ++k;
      if (k > start) fields.push_back(record.substr(start, k - start));
    }
  }
  return fields;
}

bool IsVoid(double value, double voidValue) {
  // The tolerance is 1e-9 of the void, at least 1e-9: with -9999 a value within about 1e-5
  // matches, so -9999.000 is void and -9998.99 is not.
  return std::abs(value - voidValue) <= 1e-9 * std::max(1.0, std::abs(voidValue));
}

// What the header says about the data: the two columns read and their
// factors to m and kPa, the separators, the pre-excavated depth.
struct GefLayout {
  std::string testId;
  Column depth;
  Column qc;
  bool corrected = false;    // the depth is the corrected depth
  bool inclination = false;  // the file has an inclination column
  double metres = 1;
  double kPa = 1;
  std::optional<char> columnSeparator;
  std::optional<char> recordSeparator;
  double preExcavated = 0;  // m
  int preExcavatedLine = 0;
};

// The column of `quantity`, or nothing; two columns of it are refused.
const Column* WithQuantity(const std::map<int, Column>& columns, int quantity, const std::string& file) {
  const Column* found = nullptr;
  // The map walks in column-number order, so an error names the lower column first; the pointer
  // returned points into `columns` and lives only as long as it does.
  for (const auto& [number, c] : columns) {
    if (c.quantity != quantity) continue;
    if (found != nullptr) {
      ThrowCptError(file, c.line,
                    fmt::format("columns {} and {} both hold quantity number {}", found->number, c.number, quantity));
    }
    found = &c;
  }
  return found;
}

GefLayout ReadLayout(const GefHeader& header, const std::string& file) {
  GefLayout layout;
  std::map<int, Column> columns;  // by column number
  std::vector<std::pair<int, double>> voids;
  std::optional<std::string> code;
  for (const HeaderLine& h : header.lines) {
    if (h.keyword == "COLUMNINFO") {
      Column c;
      // Of the #COLUMNINFO= values, 1 is the column number, 2 its unit and 4 its quantity number;
      // value 3 is not read.
      c.number = ParseIndex(h, 0, file);
      c.unit = h.values.size() > 1 ? h.values[1] : "";
      c.quantity = ParseIndex(h, 3, file);
      c.line = h.line;
      if (columns.count(c.number) != 0) {
        ThrowCptError(file, h.line, fmt::format("column {} is described twice (#COLUMNINFO=)", c.number));
      }
      columns[c.number] = c;
    } else if (h.keyword == "COLUMNVOID") {
      const int number = ParseIndex(h, 0, file);
      double value = 0;
      if (h.values.size() < 2 || !ParseDeliveryNumber(h.values[1], false, value)) {
        ThrowCptError(file, h.line, "#COLUMNVOID= needs a column number and a number");
      }
      // Voids are kept aside and applied after the loop, so a #COLUMNVOID= may come before its
      // #COLUMNINFO=; for one column the later line wins, and one for an undescribed column is
      // ignored.
      voids.emplace_back(number, value);
    } else if (h.keyword == "COLUMNSEPARATOR") {
      layout.columnSeparator = Separator(h);
    } else if (h.keyword == "RECORDSEPARATOR") {
      layout.recordSeparator = Separator(h);
    } else if (h.keyword == "REPORTCODE" || (h.keyword == "PROCEDURECODE" && !code)) {
      code = h.values.front();
    } else if (h.keyword == "TESTID") {
      layout.testId = h.values.front();
    } else if (h.keyword == "MEASUREMENTVAR" && ParseIndex(h, 0, file) == kPreExcavatedDepth && h.values.size() > 1 &&
               !h.values[1].empty()) {
      double value = 0;
      if (!ParseDeliveryNumber(h.values[1], false, value)) {
        ThrowCptError(file, h.line, "the pre-excavated depth (#MEASUREMENTVAR= 13) is not a number");
      }
      const std::string unit = h.values.size() > 2 && !h.values[2].empty() ? h.values[2] : "m";
      const std::optional<double> metres = MetresPer(unit);
      if (!metres) {
        ThrowCptError(file, h.line,
                      fmt::format("the pre-excavated depth's unit \"{}\" is not a length", DisplayText(unit)));
      }
      // The sign is dropped and the depth converted: "13, -150, cm" gives 1.5 m.
      layout.preExcavated = std::abs(value) * *metres;
      layout.preExcavatedLine = h.line;
    }
  }
  if (!code) ThrowCptError(file, 0, "the header has no #REPORTCODE= naming a GEF-CPT-Report");
  if (!IsCptReport(*code)) {
    ThrowCptError(file, 0,
                  fmt::format("the report code \"{}\" is not GEF-CPT-Report: the file holds no cone "
                              "penetration test",
                              DisplayText(*code)));
  }
  for (const auto& [number, value] : voids) {
    if (columns.count(number) != 0) columns[number].voidValue = value;
  }

  // Each lookup refuses a quantity held by two columns, as does the inclination check below, even
  // for the depth column that ends up unused.
  const Column* qc = WithQuantity(columns, kConeResistance, file);
  const Column* corrected = WithQuantity(columns, kCorrectedDepth, file);
  const Column* length = WithQuantity(columns, kPenetrationLength, file);
  if (qc == nullptr) ThrowCptError(file, 0, "no column of cone resistance (#COLUMNINFO= with quantity number 2)");
  if (corrected == nullptr && length == nullptr) {
    ThrowCptError(file, 0,
                  "no column of depth (#COLUMNINFO= with quantity number 11, corrected depth, or 1, "
                  "penetration length)");
  }
  layout.qc = *qc;
  // The corrected depth (11) is preferred to the penetration length (1) when both are present.
  layout.depth = corrected != nullptr ? *corrected : *length;
  layout.corrected = corrected != nullptr;
  layout.inclination = WithQuantity(columns, kInclination, file) != nullptr;
  // Only the two chosen columns have their units checked, so an unconvertible unit in any other
  // column never refuses the file.
  const std::optional<double> kPa = KilopascalsPer(layout.qc.unit);
  if (!kPa) {
    ThrowCptError(file, layout.qc.line,
                  fmt::format("the cone resistance's unit \"{}\" is not a stress the importer converts (MPa, "
                              "MN/m2, N/mm2, kPa, kN/m2, Pa, bar)",
                              DisplayText(layout.qc.unit)));
  }
  const std::optional<double> metres = MetresPer(layout.depth.unit);
  if (!metres) {
    ThrowCptError(file, layout.depth.line,
                  fmt::format("the depth's unit \"{}\" is not a length the importer converts (m, cm, mm, ft)",
                              DisplayText(layout.depth.unit)));
  }
  layout.kPa = *kPa;
  layout.metres = *metres;
  return layout;
}

// The records of a data line: split at the record separator when there is one.
std::vector<std::string_view> Records(std::string_view line, std::optional<char> separator) {
  std::vector<std::string_view> records;
  // Without a record separator the whole line is one record; a trailing separator yields an empty
  // last record, which SplitRecord turns into no fields and ReadData skips.
  while (separator) {
    const size_t end = line.find(*separator);
    if (end == std::string_view::npos) break;
    records.push_back(line.substr(0, end));
    line.remove_prefix(end + 1);
  }
  records.push_back(line);
  return records;
}

// Reads the data block into `test`, with notes on the rows it drops.
void ReadData(const std::vector<std::string_view>& lines, size_t dataStart, const GefLayout& layout,
              const std::string& file, CptTest& test) {
  // A comma is the decimal point unless it is the column separator; with no column separator the
  // empty optional compares unequal to ',', so "12,5 3,1" gives 12.5 and 3.1.
  const bool decimalComma = layout.columnSeparator != ',';
  // A row must reach the larger of the two column numbers; the other columns are never parsed and
  // need not be numbers.
  const size_t needed = static_cast<size_t>(std::max(layout.depth.number, layout.qc.number));
  std::vector<int> voidLines, negativeLines, aboveLines;
  for (size_t k = dataStart; k < lines.size(); ++k) {
    const int lineNumber = static_cast<int>(k) + 1;
    for (const std::string_view record : Records(lines[k], layout.recordSeparator)) {
      const std::vector<std::string_view> fields = SplitRecord(record, layout.columnSeparator);
      if (fields.empty()) continue;
      if (fields.size() < needed) {
        ThrowCptError(file, lineNumber,
                      fmt::format("the row holds {}; the {} is column {}", Counted(fields.size(), "value", "values"),
                                  layout.qc.number > layout.depth.number ? "cone resistance" : "depth", needed));
      }
      double depth = 0;
      double qc = 0;
      for (const auto& [column, value] : {std::pair{&layout.depth, &depth}, std::pair{&layout.qc, &qc}}) {
        const std::string_view text = fields[static_cast<size_t>(column->number) - 1];
        if (!ParseDeliveryNumber(text, decimalComma, *value)) {
          ThrowCptError(
              file, lineNumber,
              fmt::format("column {} holds \"{}\", which is not a number", column->number, DisplayText(text)));
        }
      }
      // Voids are compared on the raw value in the file's unit, before the sign and the factor are
      // applied.
      if (IsVoid(depth, layout.depth.voidValue) || IsVoid(qc, layout.qc.voidValue)) {
        voidLines.push_back(lineNumber);
        continue;
      }
      if (depth < 0) negativeLines.push_back(lineNumber);
      depth = std::abs(depth) * layout.metres;
      // The pre-excavated depth is in m, so the comparison comes after conversion; a reading
      // exactly at that depth is kept.
      if (depth < layout.preExcavated) {
        aboveLines.push_back(lineNumber);
        continue;
      }
      // qc goes to kPa by the unit's factor, so 12.5 in MPa becomes 12500; the reading keeps its
      // 1-based line, which every record of that line shares.
      test.readings.push_back({depth, qc * layout.kPa, lineNumber});
    }
  }
  if (!voidLines.empty()) {
    test.notes.push_back(fmt::format("{} with a void depth or cone resistance dropped ({})",
                                     Counted(voidLines.size(), "row", "rows"), LineList(voidLines)));
  }
  if (!negativeLines.empty()) {
    test.notes.push_back(fmt::format("{} stored negative, taken as absolute values ({})",
                                     Counted(negativeLines.size(), "depth", "depths"), LineList(negativeLines)));
  }
  // This note is written whenever the header declared a pre-excavated depth, saying "0 readings"
  // when none lay above it.
  if (layout.preExcavatedLine != 0) {
    test.notes.push_back(fmt::format("pre-excavated to {} m (line {}): {} above it dropped{}",
                                     Fixed(layout.preExcavated, 2), layout.preExcavatedLine,
                                     Counted(aboveLines.size(), "reading", "readings"),
                                     aboveLines.empty() ? "" : " (" + LineList(aboveLines) + ")"));
  }
}

}  // namespace

bool LooksLikeGef(std::string_view contents) {
  for (const std::string_view line : SplitLines(contents)) {
    const std::string_view text = TrimBlanks(line);
    // Only the first non-blank line decides; an empty or all-blank file is not GEF.
    if (!text.empty()) return text.front() == '#';
  }
  return false;
}

CptFile ReadGef(std::string_view contents, const std::string& file) {
  const std::vector<std::string_view> lines = SplitLines(contents);
  // The order is required: the layout reads the header's lines, and ReadData needs both the layout
  // and the header's dataStart.
  const GefHeader header = ReadHeader(lines, file);
  const GefLayout layout = ReadLayout(header, file);

  CptTest test;
  test.location = layout.testId;
  // The one test of a GEF file is numbered "1"; its location is the #TESTID= value, empty when the
  // header has none.
  test.test = "1";
  // The layout's notes go first, ahead of those ReadData adds about dropped and changed rows.
  test.notes.push_back(layout.corrected ? fmt::format("depth from the corrected depth (column {})", layout.depth.number)
                                        : fmt::format("depth from the penetration length (column {}); the file has no "
                                                      "corrected depth",
                                                      layout.depth.number));
  if (!layout.corrected && layout.inclination) {
    test.notes.push_back("the file's inclination is not applied to the penetration length");
  }
  test.notes.push_back(
      fmt::format("cone resistance from column {} in {}", layout.qc.number, DisplayText(layout.qc.unit)));
  ReadData(lines, header.dataStart, layout, file, test);

  CptFile result;
  result.format = "GEF-CPT-Report";
  result.tests.push_back(std::move(test));
  return result;
}

}  // namespace tavro
