// The page and what it is built from: the HTML, CSS and script embedded in
// the program, and the case-file keys the forms are generated from.
#include <span>
#include <string>

#include "casefile/CaseKeys.h"
#include "studio/StudioHandlers.h"
#include "studio/StudioJson.h"

namespace tavro::studio {
namespace {

#include "studio/StudioPage.inc"

// Gives the page each key type as a word; a value outside the listed enumerators falls back to
// "text".
const char* TypeName(casefile::KeyType type) {
  switch (type) {
    case casefile::KeyType::kText: return "text";
    case casefile::KeyType::kReal: return "real";
    case casefile::KeyType::kInteger: return "integer";
    case casefile::KeyType::kFlag: return "flag";
    case casefile::KeyType::kChoice: return "choice";
    case casefile::KeyType::kNames: return "names";
    case casefile::KeyType::kRealList: return "reals";
    case casefile::KeyType::kTableList: return "tables";
    case casefile::KeyType::kSoilValue: return "soil-value";
    case casefile::KeyType::kSoilChoice: return "soil-choice";
  }
  return "text";
}

// use is a bit set: a key used for sand and clay gives ["sand", "clay"], and 0 gives an empty
// list.
Json SoilUses(unsigned use) {
  Json list = Json::array();
  if (use & casefile::kSand) list.push_back("sand");
  if (use & casefile::kClay) list.push_back("clay");
  if (use & casefile::kSilt) list.push_back("silt");
  return list;
}

// The search resumes after the text just put in, so a replacement that itself contains `from` is
// not replaced again and the loop moves on through the text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// The replace error handler puts U+FFFD for bytes that are not UTF-8, so a message quoting an odd
// file name still dumps instead of throwing.
Response ErrorResponse(int status, const std::string& text) {
  return {status, "application/json", Json({{"error", text}}).dump(-1, ' ', false, Json::error_handler_t::replace)};
}

// Any path other than the two assets gets the page, with every {{TOKEN}} in it replaced by the
// studio's token.
Response PageResponse(const Request& request, const StudioOptions& options) {
  if (request.path == "/studio.css") return {200, "text/css; charset=utf-8", kStudioCss};
  if (request.path == "/studio.js") return {200, "text/javascript; charset=utf-8", kStudioJs};
  // The token is 32 hexadecimal digits: safe in an attribute as it is.
  return {200, "text/html; charset=utf-8", Replaced(kStudioHtml, "{{TOKEN}}", options.token)};
}

Response KeysResponse() {
  Json keys = Json::array();
  for (const casefile::CaseKey& key : casefile::CaseKeys()) {
    Json choices = Json::array();
    std::span<const casefile::ChoiceName> names = key.choices;
    // Keys that list no choices of their own take the shared lists: soil-choice keys the soil type
    // names, names keys the method names.
    if (names.empty() && key.type == casefile::KeyType::kSoilChoice) names = casefile::SoilTypeNames();
    if (names.empty() && key.type == casefile::KeyType::kNames) names = casefile::MethodNames();
    for (const casefile::ChoiceName& choice : names) {
      choices.push_back({{"name", choice.name}, {"code", choice.code}, {"meaning", choice.meaning}});
    }
    Json range = Json::object();
    // low and high appear only when the range sets them; the open flags and the range's text are
    // always sent.
    if (key.range.low) range["low"] = *key.range.low;
    if (key.range.high) range["high"] = *key.range.high;
    range["lowOpen"] = key.range.lowOpen;
    range["highOpen"] = key.range.highOpen;
    range["text"] = key.range.Text();
    keys.push_back({{"table", key.table}, {"name", key.name}, {"path", key.Path()}, {"type", TypeName(key.type)},
                    {"meaning", key.meaning}, {"unitEnglish", key.unitEnglish}, {"unitSi", key.unitSi},
                    {"required", key.required}, {"default", key.defaultText}, {"range", std::move(range)},
                    {"choices", std::move(choices)}, {"soilUse", SoilUses(key.soilUse)},
                    {"requiredFor", SoilUses(key.requiredFor)}});
  }
  Json tables = Json::array();
  for (const std::string_view table : casefile::CaseTables()) tables.push_back(table);
  return {200, "application/json", Json({{"tables", std::move(tables)}, {"keys", std::move(keys)}}).dump()};
}

}  // namespace tavro::studio
