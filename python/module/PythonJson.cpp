/*
 * Converts Python values into the ordered JSON a case is read from, and converts that JSON back
 * into Python values. JsonOf walks the value recursively and carries a key path, so a refusal can
 * say where the bad value sits: {"layer": [{"depth": x}]} names x as "layer[1].depth". PythonOf
 * mirrors the JSON types, and objects keep their key order.
 */
#include "PythonJson.h"

#include <cstdint>
#include <string>

#include "casefile/CaseFile.h"

namespace py = pybind11;

namespace tavro::python {
namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& text) {
  // The problem names "case" as its file, with no line or column, and puts the key path in its
  // key.
  throw casefile::CaseFileError({casefile::Problem{"case", 0, 0, path, text}});
}

std::string Child(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }

}  // namespace

nlohmann::ordered_json JsonOf(py::handle value, const std::string& path) {
  if (value.is_none()) return nullptr;
  // bool is tested before int because a Python bool is an int subclass; tested the other way, True
  // would become 1.
  if (py::isinstance<py::bool_>(value)) return value.cast<bool>();
  if (py::isinstance<py::int_>(value)) {
    const py::int_ number = py::reinterpret_borrow<py::int_>(value);
    try {
      // An int outside int64 makes the cast throw, and the value is refused instead of being cut
      // down.
      return number.cast<int64_t>();
    } catch (const py::cast_error&) {
      Refuse(path, "a whole number beyond what a case file can hold");
    }
  }
  if (py::isinstance<py::float_>(value)) return value.cast<double>();
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::isinstance<py::dict>(value)) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, item] : py::reinterpret_borrow<py::dict>(value)) {
      if (!py::isinstance<py::str>(key)) Refuse(path, "a key that is not text: " + py::repr(key).cast<std::string>());
      const std::string name = key.cast<std::string>();
      object[name] = JsonOf(item, Child(path, name));
    }
    return object;
  }
  if (py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value)) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    size_t k = 0;
    // List items are numbered from 1, so the second item of "pile" is "pile[2]".
    for (const py::handle item : value) array.push_back(JsonOf(item, path + "[" + std::to_string(++k) + "]"));
    return array;
  }
  // NumPy and pandas: scalars answer item(), arrays and series tolist().
  if (py::hasattr(value, "tolist")) return JsonOf(value.attr("tolist")(), path);
  if (py::hasattr(value, "item")) return JsonOf(value.attr("item")(), path);
  Refuse(path, "a value a case cannot hold: " + py::repr(value).cast<std::string>());
}

py::object PythonOf(const nlohmann::ordered_json& json) {
  switch (json.type()) {
    case nlohmann::ordered_json::value_t::object: {
      py::dict object;
      for (const auto& [key, item] : json.items()) object[py::str(key)] = PythonOf(item);
      return object;
    }
    case nlohmann::ordered_json::value_t::array: {
      py::list array;
      for (const auto& item : json) array.append(PythonOf(item));
      return array;
    }
    case nlohmann::ordered_json::value_t::string:
      return py::str(json.get<std::string>());
    case nlohmann::ordered_json::value_t::boolean:
      return py::bool_(json.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
      return py::int_(json.get<int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
      return py::int_(json.get<uint64_t>());
    case nlohmann::ordered_json::value_t::number_float:
      return py::float_(json.get<double>());
    // JSON null, together with any type not listed, becomes None.
    default:
      return py::none();
  }
}

}  // namespace tavro::python
