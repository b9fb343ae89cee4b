// Python values to the JSON of a case and back: dicts, lists, strings,
// numbers and booleans, NumPy scalars and arrays taken as their Python
// values.
#pragma once

#include <pybind11/pybind11.h>

#include <nlohmann/json.hpp>
#include <string>

namespace tavro::python {

// Throws casefile::CaseFileError naming the key path of a value that a
// case cannot hold (an object of another kind, a dict key that is not text,
// a whole number beyond 64 bits).
nlohmann::ordered_json JsonOf(pybind11::handle value, const std::string& path = {});

pybind11::object PythonOf(const nlohmann::ordered_json& json);

}  // namespace tavro::python
