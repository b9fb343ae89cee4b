/*
 * Reads AGS4 text in two passes. ReadAgsRows splits the text into rows of unquoted fields, each
 * with the line it starts on. ReadAgs then walks those rows group by group and keeps only SCPG and
 * SCPT. An AgsGroup holds the current group's headings and units and is reset at each GROUP row,
 * along with the SCPT columns, which SettleReadingColumns fixes at the group's first DATA row.
 * AgsTests gathers the tests keyed by location and test reference in the order first met and
 * records the lines of dropped readings, which Take turns into notes; readings leave in metres and
 * kPa.
 */
#include "cptimport/Ags.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "cptimport/DeliveryText.h"
#include "cptimport/DeliveryUnits.h"

namespace tavro {

std::vector<AgsRow> ReadAgsRows(std::string_view contents, const std::string& file) {
  contents = TextOf(contents);
  std::vector<AgsRow> rows;
  AgsRow row;
  std::string field;
  bool quoted = false;  // the field in progress was quoted
  // Set by any comma, so a row such as A, still ends with an empty last field.
  bool rowHasComma = false;
  int line = 1;
  // Quoted text is kept exactly as read, while unquoted text loses its surrounding blanks;
  // resetting quoted makes the next field start plain.
  auto endField = [&] {
    row.fields.push_back(quoted ? field : std::string(TrimBlanks(field)));
    field.clear();
    quoted = false;
  };
  auto endRow = [&] {
    // A line with no comma, no quote and only blanks gives no field and so no row; otherwise the
    // text after the last comma is the row's last field, even when it is empty.
    if (rowHasComma || quoted || !TrimBlanks(field).empty()) endField();
    if (!row.fields.empty()) rows.push_back(std::move(row));
    row = AgsRow{};
    field.clear();
    quoted = false;
    rowHasComma = false;
  };
  for (size_t k = 0; k < contents.size(); ++k) {
    const char c = contents[k];
    // Only a row's first character sets its line, so a row whose quoted field runs over several
    // lines keeps the line it starts on.
    if (row.line == 0) row.line = line;
    // A quote opens a field only before any other text of that field: blanks before it are dropped
    // by the clear below, and a quote inside unquoted text is kept as an ordinary character.
    if (c == '"' && !quoted && TrimBlanks(field).empty()) {
      // A quoted field: up to the closing quote; "" is one quote.
      const int openedOn = line;
      field.clear();
      size_t j = k + 1;
      while (true) {
        // The error names the line the quote was opened on, not the end of the file.
        if (j >= contents.size())
          ThrowCptError(file, openedOn, "a quoted field is not closed before the end of the file");
        if (contents[j] == '"') {
          if (j + 1 < contents.size() && contents[j + 1] == '"') {
            field += '"';
            j += 2;
            continue;
          }
          break;
        }
        if (contents[j] == '\n') ++line;
        field += contents[j++];
      }
      quoted = true;
      // k stops on the closing quote and the loop's ++k steps past it; with quoted now set, every
      // further character before the next comma or line end is dropped, a second quote included.
      k = j;
    } else if (c == ',') {
      endField();
      rowHasComma = true;
    } else if (c == '\n') {
      endRow();
      ++line;
    } else if (c != '\r' && !quoted) {
      field += c;  // blanks after a closing quote are not part of the field
    }
  }
  // Ends the last row when the text has no final line end.
  endRow();
  return rows;
}

namespace {

// The headings of the current group and their units.
struct AgsGroup {
  std::string name;
  std::vector<std::string> headings;
  std::vector<std::string> units;
  int headingLine = 0;
  int unitLine = 0;

  // Exact, case-sensitive match; if a heading is repeated, the first column wins.
  std::optional<size_t> Find(std::string_view heading) const {
    for (size_t k = 0; k < headings.size(); ++k) {
      if (headings[k] == heading) return k;
    }
    return std::nullopt;
  }
};

class AgsTests {
 public:
  // Creates an empty test the first time a (location, test) pair is seen, so tests keep the order
  // first met; the reference is valid only until a later At adds a test, since tests_ may then
  // reallocate.
  CptTest& At(const std::string& location, const std::string& testNumber) {
    const auto key = std::make_pair(location, testNumber);
    auto found = index_.find(key);
    if (found == index_.end()) {
      found = index_.emplace(key, tests_.size()).first;
      tests_.push_back(CptTest{location, testNumber, {}, {}});
      blankLines_.emplace_back();
    }
    return tests_[found->second];
  }
  // The test must have come from At, because index_.at throws for a pair it does not hold.
  std::vector<int>& BlankLines(const CptTest& test) { return blankLines_[index_.at({test.location, test.test})]; }
  // Adds a note to each test with dropped rows, then moves the tests out, so it is called once, at
  // the end.
  std::vector<CptTest> Take() {
    for (size_t k = 0; k < tests_.size(); ++k) {
      if (!blankLines_[k].empty()) {
        tests_[k].notes.push_back(fmt::format("{} with a blank depth or cone resistance dropped ({})",
                                              Counted(blankLines_[k].size(), "row", "rows"), LineList(blankLines_[k])));
      }
    }
    return std::move(tests_);
  }

 private:
  std::vector<CptTest> tests_;
  std::vector<std::vector<int>> blankLines_;
  // Maps each (location, test) pair to its position in tests_ and blankLines_, which always grow
  // together.
  std::map<std::pair<std::string, std::string>, size_t> index_;
};

// Returns the heading's column, or throws at the HEADING row's line, naming the group and what the
// column holds.
size_t Required(const AgsGroup& group, std::string_view heading, std::string_view what, const std::string& file) {
  const std::optional<size_t> found = group.Find(heading);
  if (!found) {
    ThrowCptError(file, group.headingLine,
                  fmt::format("the {} group has no {} heading ({})", group.name, heading, what));
  }
  return *found;
}

// The SCPT group's columns and unit factors, settled at its first DATA row.
struct ReadingColumns {
  // Column positions within the SCPT values, and the factors that turn the file's depth and cone
  // units into metres and kPa.
  size_t location = 0, test = 0, depth = 0, qc = 0;
  double metres = 1, kPa = 1;
  std::string note;
};

ReadingColumns SettleReadingColumns(const AgsGroup& group, int dataLine, const std::string& file) {
  ReadingColumns c;
  c.location = Required(group, "LOCA_ID", "location", file);
  c.test = Required(group, "SCPG_TESN", "test reference", file);
  c.depth = Required(group, "SCPT_DPTH", "depth", file);
  c.qc = Required(group, "SCPT_RES", "cone resistance", file);
  // Units are looked up by column, so a UNIT row must come before the data; its field count
  // already matched the HEADING row, so the indexes below stay in range.
  if (group.unitLine == 0) ThrowCptError(file, dataLine, "the SCPT group has no UNIT row before its data");
  const std::string& depthUnit = group.units[c.depth];
  const std::string& qcUnit = group.units[c.qc];
  // An unknown unit throws at the UNIT row's line, before any reading is scaled.
  const std::optional<double> metres = MetresPer(depthUnit);
  if (!metres) {
    ThrowCptError(file, group.unitLine,
                  fmt::format("the unit \"{}\" of SCPT_DPTH is not a length the importer converts (m, cm, mm, ft)",
                              DisplayText(depthUnit)));
  }
  const std::optional<double> kPa = KilopascalsPer(qcUnit);
  if (!kPa) {
    ThrowCptError(file, group.unitLine,
                  fmt::format("the unit \"{}\" of SCPT_RES is not a stress the importer converts (MPa, MN/m2, "
                              "N/mm2, kPa, kN/m2, Pa, bar)",
                              DisplayText(qcUnit)));
  }
  c.metres = *metres;
  c.kPa = *kPa;
  // Becomes the first note of each test that receives SCPT readings.
  c.note = fmt::format("depth from SCPT_DPTH in {}, cone resistance from SCPT_RES in {}", DisplayText(depthUnit),
                       DisplayText(qcUnit));
  return c;
}

}  // namespace

CptFile ReadAgs(std::string_view contents, const std::string& file) {
  const std::vector<AgsRow> rows = ReadAgsRows(contents, file);
  // ReadAgsRows never returns a row without fields, so the first row's front() exists. The AGS 3
  // test runs before the GROUP test so that such a file gets its own message.
  if (!rows.empty() && rows.front().fields.front().starts_with("**")) {
    ThrowCptError(file, rows.front().line,
                  "an AGS 3 file (\"**GROUP\" rows): the importer reads AGS4 (\"GROUP\" rows); save it as AGS4");
  }
  if (rows.empty() || rows.front().fields.front() != "GROUP") {
    ThrowCptError(file, rows.empty() ? 0 : rows.front().line, "an AGS4 file starts with a \"GROUP\" row");
  }
  AgsTests tests;
  AgsGroup group;
  std::optional<ReadingColumns> columns;
  bool sawReadings = false;
  for (const AgsRow& row : rows) {
    const std::string& descriptor = row.fields.front();
    // The values leave out the descriptor, so they line up with the headings by index.
    const std::vector<std::string> values(row.fields.begin() + 1, row.fields.end());
    if (descriptor == "GROUP") {
      group = AgsGroup{};
      group.name = values.empty() ? "" : values.front();
      // A new group drops the settled columns, so a second SCPT group settles its own headings and
      // units.
      columns.reset();
      // Set by any SCPT group, even one without a DATA row.
      sawReadings = sawReadings || group.name == "SCPT";
      continue;
    }
    // Rows of all other groups are skipped, their HEADING and UNIT rows included.
    if (group.name != "SCPT" && group.name != "SCPG") continue;
    if (descriptor == "HEADING") {
      group.headings = values;
      group.headingLine = row.line;
      continue;
    }
    // Any other row of SCPT or SCPG that comes before its HEADING row stops the import.
    if (group.headingLine == 0)
      ThrowCptError(file, row.line, fmt::format("the {} group has no HEADING row", group.name));
    // This count check also covers UNIT rows, which keeps units and headings the same length.
    if (values.size() != group.headings.size()) {
      ThrowCptError(file, row.line,
                    fmt::format("the {} row holds {} fields where the HEADING row of {} has {}", descriptor,
                                values.size(), group.name, group.headings.size()));
    }
    if (descriptor == "UNIT") {
      group.units = values;
      group.unitLine = row.line;
    }
    if (descriptor != "DATA") continue;
    // An SCPG row only registers its test, so a test without SCPT readings is still listed, with
    // none.
    if (group.name == "SCPG") {
      tests.At(values[Required(group, "LOCA_ID", "location", file)],
               values[Required(group, "SCPG_TESN", "test reference", file)]);
      continue;
    }
    if (!columns) columns = SettleReadingColumns(group, row.line, file);
    const std::string& location = values[columns->location];
    if (location.empty()) ThrowCptError(file, row.line, "an SCPT row with a blank LOCA_ID");
    CptTest& test = tests.At(location, values[columns->test]);
    // The note goes in at a test's first SCPT row; a test first made by an SCPG row still has no
    // notes at that point.
    if (test.notes.empty()) test.notes.push_back(columns->note);
    const std::string& depthText = values[columns->depth];
    const std::string& qcText = values[columns->qc];
    // A blank depth or cone resistance drops the row and records its line for the note that Take
    // adds.
    if (depthText.empty() || qcText.empty()) {
      tests.BlankLines(test).push_back(row.line);
      continue;
    }
    CptReading reading;
    reading.line = row.line;
    // One parse and one error message serve both columns: each tuple pairs a heading with its text
    // and the field it fills.
    for (const auto& [heading, text, value] :
         {std::tuple{"SCPT_DPTH", &depthText, &reading.depth}, std::tuple{"SCPT_RES", &qcText, &reading.qc}}) {
      if (!ParseDeliveryNumber(*text, false, *value)) {
        ThrowCptError(file, row.line,
                      fmt::format("{} holds \"{}\", which is not a number", heading, DisplayText(*text)));
      }
    }
    // Negative depths are refused in the file's own unit, before the conversion to metres.
    if (reading.depth < 0) {
      ThrowCptError(file, row.line,
                    fmt::format("SCPT_DPTH {} is negative: depths run down from the location's "
                                "start level",
                                depthText));
    }
    reading.depth *= columns->metres;
    reading.qc *= columns->kPa;
    test.readings.push_back(reading);
  }
  // A file with only SCPG tests, or with no test group at all, is refused.
  if (!sawReadings) ThrowCptError(file, 0, "no SCPT group: the file holds no cone penetration readings");
  CptFile result;
  result.format = "AGS4";
  result.tests = tests.Take();
  return result;
}

}  // namespace tavro
