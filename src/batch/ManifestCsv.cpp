// The CSV form of the manifest: one case a row; a `file` column names the
// case file or input data file, an optional `name` column the case, and
// every other column is a case-file key set to the row's value (an empty
// cell leaves the key as the file gives it). Lines starting with # are
// comments.
#include <charconv>

#include "batch/Manifest.h"

namespace tavro::batch::manifest {
namespace {

using casefile::Problem;
namespace fs = std::filesystem;

struct Field {
  std::string text;
  int column = 1;  // of its first character
};

// The fields of one line, RFC 4180: a field in double quotes may hold
// commas and doubled quotes. Returns false for an unclosed quote.
bool SplitLine(std::string_view line, std::vector<Field>& fields) {
  fields.clear();
  size_t i = 0;
  while (true) {
    Field field;
    field.column = static_cast<int>(i) + 1;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.text += line[i++];
      }
      while (i < line.size() && line[i] != ',') ++i;
    } else {
      while (i < line.size() && line[i] != ',') field.text += line[i++];
      while (!field.text.empty() && (field.text.back() == ' ' || field.text.back() == '\t')) field.text.pop_back();
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

// A cell as a TOML value: an integer, a real, true or false, or text.
toml::array CellValue(const std::string& text) {
  toml::array value;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  int64_t integer = 0;
  if (auto [ptr, error] = std::from_chars(begin, end, integer); error == std::errc() && ptr == end) {
    value.push_back(integer);
    return value;
  }
  double real = 0;
  if (auto [ptr, error] = std::from_chars(begin, end, real); error == std::errc() && ptr == end) {
    value.push_back(real);
    return value;
  }
  if (text == "true" || text == "false") {
    value.push_back(text == "true");
    return value;
  }
  value.push_back(text);
  return value;
}

}  // namespace

Manifest ReadCsv(const fs::path& file, const std::string& text) {
  const std::string fileName = file.string();
  const fs::path directory = fs::absolute(file).parent_path().lexically_normal();
  std::vector<Problem> problems;
  Manifest m;
  std::vector<Field> header;
  std::vector<Field> fields;
  int nameColumn = -1;
  int fileColumn = -1;
  std::vector<std::optional<std::string>> labels;
  std::vector<size_t> ownCounts;
  size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    std::string line = text.substr(start, stop - start);
    start = stop + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t,") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
    std::vector<Field>& target = header.empty() ? header : fields;
    if (!SplitLine(line, target)) {
      problems.push_back({fileName, lineNumber, 1, "", "a quoted field is not closed"});
      continue;
    }
    if (&target == &header) {
      for (size_t c = 0; c < header.size(); ++c) {
        const std::string& key = header[c].text;
        if (key == "name") {
          nameColumn = static_cast<int>(c);
        } else if (key == "file") {
          fileColumn = static_cast<int>(c);
        } else {
          const std::string problem = CheckOverrideKey(key, toml::value<double>(0.0));
          // A column's values are checked cell by cell below; here only the key.
          if (!problem.empty() && problem != "expected a number") {
            problems.push_back({fileName, lineNumber, header[c].column, key, problem});
          }
        }
      }
      if (fileColumn < 0) {
        problems.push_back({fileName, lineNumber, 1, "",
                            "no `file` column: each row names its case file (.toml) or input data file (.dat)"});
      }
      if (!problems.empty()) break;
      continue;
    }
    if (fields.size() != header.size()) {
      problems.push_back({fileName, lineNumber, 1, "",
                          std::to_string(fields.size()) + " fields; the header has " + std::to_string(header.size())});
      continue;
    }
    BatchCase c;
    const Field& fileField = fields[static_cast<size_t>(fileColumn)];
    c.source = (directory / fileField.text).lexically_normal();
    std::error_code error;
    if (fileField.text.empty() || !fs::is_regular_file(c.source, error)) {
      problems.push_back({fileName, lineNumber, fileField.column, "file", "no such file: " + fileField.text});
    }
    for (size_t k = 0; k < fields.size(); ++k) {
      if (static_cast<int>(k) == nameColumn || static_cast<int>(k) == fileColumn || fields[k].text.empty()) continue;
      const std::string& key = header[k].text;
      const toml::array value = CellValue(fields[k].text);
      const std::string problem = CheckOverrideKey(key, *value.get(0));
      if (!problem.empty()) {
        problems.push_back({fileName, lineNumber, fields[k].column, key, problem});
        continue;
      }
      if (key == "cpt.file" && !fs::is_regular_file(directory / fields[k].text, error)) {
        problems.push_back({fileName, lineNumber, fields[k].column, key, "no such file: " + fields[k].text});
        continue;
      }
      Override o = MakeOverride(key, *value.get(0), directory);
      c.parameters.push_back({o.key, o.text, o.numeric, o.number});
      c.overrides.push_back(std::move(o));
    }
    const bool named = nameColumn >= 0 && !fields[static_cast<size_t>(nameColumn)].text.empty();
    labels.push_back(named ? std::optional(fields[static_cast<size_t>(nameColumn)].text) : std::nullopt);
    ownCounts.push_back(c.overrides.size());
    m.cases.push_back(std::move(c));
  }
  if (problems.empty() && m.cases.empty()) problems.push_back({fileName, 0, 0, "", "no cases: a header and one row a case"});
  if (problems.empty()) NameCases(m.cases, labels, ownCounts, fileName, problems);
  if (!problems.empty()) throw casefile::CaseFileError(problems);
  return m;
}

}  // namespace tavro::batch::manifest
