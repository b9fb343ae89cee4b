// The table of keys of docs/case-file.md, generated from the declared keys.
#include <string>

#include "casefile/CaseFile.h"
#include "casefile/CaseKeys.h"

namespace tavro::casefile {
namespace {

std::string Cell(std::string_view text) {
  std::string cell;
  for (const char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
  return cell.empty() ? "" : cell;
}

std::string Allowed(const CaseKey& key) {
  if (key.type == KeyType::kText) return key.text != nullptr ? "text, at most 72 characters" : "text";
  if (key.type == KeyType::kFlag) return "`true`, `false`";
  if (!key.choices.empty() && key.name != "fhwa_adhesion_case") {
    std::string names;
    for (const ChoiceName& choice : key.choices) {
      names += (names.empty() ? "" : ", ") + std::string("`\"") + std::string(choice.name) + "\"` (" +
               std::string(choice.meaning) + ")";
    }
    return key.type == KeyType::kNames ? "a list of: " + names : names;
  }
  std::string range = key.range.Text();
  if (key.name == "fhwa_adhesion_case") range = "1, 2 or 3";
  if (key.type == KeyType::kSoilValue) range += "; one value, or `[top, bottom]`";
  if (key.type == KeyType::kRealList) range = "a list of numbers, each " + range;
  if (key.type == KeyType::kInteger) range = "a whole number, " + range;
  return range;
}

std::string Default(const CaseKey& key) {
  if (key.type == KeyType::kSoilValue) {
    std::string text;
    if (key.requiredFor != 0) text = "must be given for " + SoilUseText(key.requiredFor);
    if (key.requiredFor != kAnySoil && !key.defaultText.empty()) {
      text += (text.empty() ? "" : "; otherwise ") + std::string(key.defaultText);
    }
    if (key.soilUse != kAnySoil) text += (text.empty() ? "" : "; ") + std::string("only for ") + SoilUseText(key.soilUse);
    return text;
  }
  return key.required ? "must be given" : std::string(key.defaultText);
}

}  // namespace

std::string CaseKeysDocument() {
  std::string doc;
  for (const std::string_view table : CaseTables()) {
    const bool list = table == "layer" || table == "soil_row";
    doc += "\n### " + (list ? "`[[" + std::string(table) + "]]`" : "`[" + std::string(table) + "]`") + "\n\n";
    if (table == "soil_row") {
      doc += "Every key of `[[layer]]` but `top` and `bottom`, one value each, and:\n\n";
    }
    doc += "| Key | Meaning | English | SI | Default | Allowed | Data file |\n";
    doc += "|---|---|---|---|---|---|---|\n";
    for (const CaseKey& key : CaseKeys()) {
      if (key.table != table) continue;
      doc += "| `" + std::string(key.name) + "` | " + Cell(key.meaning) + " | " + Cell(key.unitEnglish) + " | " +
             Cell(key.unitSi) + " | " + Cell(Default(key)) + " | " + Cell(Allowed(key)) + " | " + Cell(key.record) +
             " |\n";
    }
  }
  return doc;
}

}  // namespace tavro::casefile
