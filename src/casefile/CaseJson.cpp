// Converting a case between its TOML text, its TOML tables and JSON. Tables
// become objects, arrays of tables arrays of objects, and values keep their
// kind (an integer stays an integer, so that the reader refuses 1.5 where a
// whole number is due, as it does in a file).
#include "casefile/CaseJson.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "casefile/CaseKeys.h"
#include "casefile/CaseReading.h"

namespace tavro::casefile {
namespace {

using Json = nlohmann::ordered_json;

// The names of `table`'s entries in the order the case file declares them
// (`order`), then any others (which the reader refuses) as they come.
std::vector<std::string> OrderedNames(const toml::table& table, const std::vector<std::string_view>& order) {
  std::vector<std::string> names;
  for (const std::string_view name : order) {
    if (table.contains(name)) names.emplace_back(name);
  }
  for (auto&& [key, value] : table) {
    if (std::find(order.begin(), order.end(), key.str()) == order.end()) names.emplace_back(key.str());
  }
  return names;
}

std::vector<std::string_view> KeyNamesOf(std::string_view table) {
  std::vector<std::string_view> names;
  for (const CaseKey* key : KeysOf(table)) names.push_back(key->name);
  return names;
}

// `node` as JSON; `tableName` names the case-file table it is (or whose
// rows it holds), for the order of its keys.
Json JsonOf(const toml::node& node, std::string_view tableName) {
  if (const toml::table* table = node.as_table()) {
    const bool root = tableName.empty();
    const std::vector<std::string_view> order =
        root ? std::vector<std::string_view>(CaseTables().begin(), CaseTables().end()) : KeyNamesOf(tableName);
    Json object = Json::object();
    for (const std::string& name : OrderedNames(*table, order)) {
      object[name] = JsonOf(*table->get(name), root ? std::string_view(name) : std::string_view("-"));
    }
    return object;
  }
  if (const toml::array* array = node.as_array()) {
    Json list = Json::array();
    for (const toml::node& value : *array) list.push_back(JsonOf(value, tableName));
    return list;
  }
  if (const auto* text = node.as_string()) return Json(text->get());
  if (const auto* integer = node.as_integer()) return Json(integer->get());
  if (const auto* real = node.as_floating_point()) return Json(real->get());
  if (const auto* flag = node.as_boolean()) return Json(flag->get());
  // A date or a time, which no key of a case file takes: kept as its text,
  // for the reader to refuse by its key.
  std::ostringstream text;
  node.visit([&text](auto&& value) { text << value; });
  return Json(text.str());
}

// Builds the TOML tables of a JSON case, noting every value TOML cannot hold.
class TomlBuilder {
 public:
  explicit TomlBuilder(const std::string& fileName) : file_(fileName) {}

  toml::table Table(const Json& object, const std::string& path) {
    toml::table table;
    for (auto it = object.begin(); it != object.end(); ++it) {
      const std::string key = path.empty() ? it.key() : path + "." + it.key();
      Put(it.value(), key, [&](auto&& node) { table.insert(it.key(), std::forward<decltype(node)>(node)); });
    }
    return table;
  }

  void Finish() const {
    if (!problems_.empty()) throw CaseFileError(problems_);
  }

 private:
  toml::array Array(const Json& list, const std::string& path) {
    toml::array array;
    for (size_t k = 0; k < list.size(); ++k) {
      Put(list[k], path + "[" + std::to_string(k + 1) + "]",
          [&](auto&& node) { array.push_back(std::forward<decltype(node)>(node)); });
    }
    return array;
  }

  // Hands the TOML value of `value` to `add`; notes a problem instead when
  // TOML has no such value.
  template <typename Add>
  void Put(const Json& value, const std::string& path, Add add) {
    switch (value.type()) {
      case Json::value_t::object:
        add(Table(value, path));
        return;
      case Json::value_t::array:
        add(Array(value, path));
        return;
      case Json::value_t::string:
        add(value.get<std::string>());
        return;
      case Json::value_t::boolean:
        add(value.get<bool>());
        return;
      case Json::value_t::number_integer:
        add(value.get<int64_t>());
        return;
      case Json::value_t::number_unsigned:
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
          problems_.push_back(Problem{file_, 0, 0, path, "a whole number beyond what a case file can hold"});
          return;
        }
        add(static_cast<int64_t>(value.get<uint64_t>()));
        return;
      case Json::value_t::number_float:
        add(value.get<double>());
        return;
      default:
        problems_.push_back(Problem{file_, 0, 0, path, "has no value"});
        return;
    }
  }

  const std::string& file_;
  std::vector<Problem> problems_;
};

toml::table TomlOf(const Json& json, const std::string& fileName) {
  if (!json.is_object()) {
    throw CaseFileError({Problem{fileName, 0, 0, "", "a case is an object of tables, not " +
                                                          std::string(json.type_name())}});
  }
  TomlBuilder builder(fileName);
  toml::table root = builder.Table(json, "");
  builder.Finish();
  return root;
}

}  // namespace

nlohmann::ordered_json CaseJsonOf(std::string_view text, const std::string& fileName) {
  return JsonOf(ParseCaseText(text, fileName), "");
}

std::string CaseTomlOf(const nlohmann::ordered_json& json, const std::string& fileName) {
  std::ostringstream text;
  text << TomlOf(json, fileName) << "\n";
  return text.str();
}

Case ReadCaseJson(const nlohmann::ordered_json& json, const std::string& fileName,
                  const std::filesystem::path& directory) {
  return ReadCaseTable(TomlOf(json, fileName), fileName, directory);
}

}  // namespace tavro::casefile
