// tavro._tavro: the library's calls for the tavro Python package. It
// converts and calls; the package (python/tavro/) gives them their pandas
// face, and every rule stays in the library.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CaseRuns.h"
#include "PythonJson.h"
#include "casefile/CaseFile.h"
#include "casefile/CaseJson.h"
#include "casefile/CaseKeys.h"
#include "cptimport/CptImport.h"
#include "results/CsvResults.h"
#include "results/HtmlSummary.h"
#include "results/JsonResults.h"
#include "results/ResultsNames.h"

namespace py = pybind11;

namespace tavro::python {
namespace {

// The soil row or list entry a key path names: 3 for "layer[3].unit_weight".
int RowOf(const std::string& key) {
  // Only the digits right after the first '[' count. "layer[3].unit_weight" gives 3, "layer[x]"
  // gives 0, and a key without '[' gives 0.
  const size_t open = key.find('[');
  if (open == std::string::npos) return 0;
  int row = 0;
  for (size_t k = open + 1; k < key.size() && std::isdigit(static_cast<unsigned char>(key[k])); ++k) {
    row = row * 10 + (key[k] - '0');
  }
  return row;
}

// The dict carries the problem's fields, the row taken from its key path, and the whole formatted
// line as "message".
py::dict ProblemDict(const casefile::Problem& problem) {
  py::dict d;
  d["file"] = problem.file;
  d["line"] = problem.line;
  d["column"] = problem.column;
  d["key"] = problem.key;
  d["row"] = RowOf(problem.key);
  d["text"] = problem.text;
  d["message"] = problem.Line();
  return d;
}

// tavro.InputError (python/tavro/errors.py) for the problems of a case.
py::object InputErrorOf(const std::vector<casefile::Problem>& problems) {
  py::list list;
  for (const casefile::Problem& problem : problems) list.append(ProblemDict(problem));
  return py::module_::import("tavro.errors").attr("InputError")(list);
}

// A library InputError has no file position, so file is empty and line and column are 0. Its text
// stands as both text and message, which keeps the dict's keys the same as ProblemDict's.
py::object InputErrorOf(const InputError& error) {
  py::dict d;
  d["file"] = "";
  d["line"] = 0;
  d["column"] = 0;
  d["key"] = error.field();
  d["row"] = error.row();
  d["text"] = error.what();
  d["message"] = error.what();
  py::list list;
  list.append(d);
  return py::module_::import("tavro.errors").attr("InputError")(list);
}

// Sets the pending Python error to this exception instance under its own type, then throws
// error_already_set so that pybind11 passes that error to the caller unchanged.
[[noreturn]] void Raise(const py::object& error) {
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
  throw py::error_already_set();
}

CaseSource SourceOf(const py::handle& keys, const std::string& fileName, const std::string& directory) {
  return CaseSource{JsonOf(keys), fileName, directory};
}

// A case's keys as Python values, after the reader has taken them.
py::object CaseKeysOf(const std::string& text, const std::string& fileName) {
  return PythonOf(casefile::CaseJsonOf(text, fileName));
}

py::object ReadToml(const std::string& text, const std::string& fileName, const std::string& directory) {
  // ReadCase is called only for its checks: it throws on any problem, and its result is not used.
  // The keys are then read again from the text as JSON.
  casefile::ReadCase(text, fileName, directory);
  return CaseKeysOf(text, fileName);
}

py::object ReadDat(const std::string& text, const std::string& fileName) {
  // A fixed-column data file is parsed, written out as case text, and then read as keys like any
  // TOML case.
  return CaseKeysOf(casefile::FormatCase(ReadInputData(text, fileName)), fileName);
}

std::string ToToml(const py::handle& keys, const std::string& fileName, const std::string& directory) {
  const casefile::Case read = ReadSource(SourceOf(keys, fileName, directory));
  // A case that took its CPT from a file keeps the file's name in the TOML; otherwise the points
  // are written into the case itself.
  if (!read.cptSource.file.empty()) return casefile::FormatCase(read.input, read.cptSource.file);
  return casefile::FormatCase(read.input, read.cpt);
}

std::string ToDat(const py::handle& keys, const std::string& fileName, const std::string& directory) {
  return FormatInputData(ReadSource(SourceOf(keys, fileName, directory)).input);
}

py::tuple CptOf(const py::handle& keys, const std::string& fileName, const std::string& directory) {
  const casefile::Case read = ReadSource(SourceOf(keys, fileName, directory));
  std::vector<double> depth;
  std::vector<double> cone;
  for (const CptPoint& point : read.cpt.points) {
    depth.push_back(point.depth);
    cone.push_back(point.coneResistance);
  }
  // Returns the tuple (depths, cone resistances, unit system), with the two lists in the order the
  // case holds its points.
  return py::make_tuple(depth, cone, read.input.unitSystem);
}

void Check(const py::handle& keys, const std::string& fileName, const std::string& directory) {
  // Returns nothing: problems reach Python only through the throw, which the module's exception
  // translator turns into tavro.errors.InputError.
  ReadSource(SourceOf(keys, fileName, directory));
}

// The outcome of a run as Python: the results, or the error that refused it.
py::object OutcomeObject(Outcome outcome) {
  // Problems take precedence over a fault, and results are returned only when there are neither.
  // The error is returned, not raised, so that RunMany can put it in its list.
  if (!outcome.problems.empty()) return InputErrorOf(outcome.problems);
  if (!outcome.fault.empty()) return py::module_::import("tavro.errors").attr("Error")(outcome.fault);
  return py::cast(std::move(outcome.results));
}

py::object Run(const py::handle& keys, const std::string& fileName, const std::string& directory) {
  // The source is built while the GIL is held, because JsonOf reads Python objects; only the
  // analysis runs without the GIL.
  const CaseSource source = SourceOf(keys, fileName, directory);
  Outcome outcome;
  {
    py::gil_scoped_release release;
    outcome = RunSource(source);
  }
  py::object result = OutcomeObject(std::move(outcome));
  // Run raises the error it was given, while RunMany returns errors as list items.
  if (PyExceptionInstance_Check(result.ptr())) Raise(result);
  return result;
}

py::list RunMany(const py::sequence& cases, int workers) {
  std::vector<CaseSource> sources;
  sources.reserve(cases.size());
  for (const py::handle item : cases) {
    // Each case must be a (keys, file name, directory) tuple; a failed cast throws before any case
    // runs.
    const py::tuple t = item.cast<py::tuple>();
    sources.push_back(SourceOf(t[0], t[1].cast<std::string>(), t[2].cast<std::string>()));
  }
  // A workers value of 0 or below means one worker per hardware thread, and at least 1 when
  // hardware_concurrency reports 0.
  if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<Outcome> outcomes;
  {
    py::gil_scoped_release release;
    outcomes = RunSources(sources, workers);
  }
  py::list list;
  for (Outcome& outcome : outcomes) list.append(OutcomeObject(std::move(outcome)));
  return list;
}

// The seconds each of `repeats` calls of the library takes for the case
// alone (the case read from its keys, then analysed, with the GIL released):
// what bench/python_bench.py sets the Python side of a call against.
std::vector<double> LibrarySeconds(const py::handle& keys, const std::string& fileName,
                                   const std::string& directory, int repeats) {
  const CaseSource source = SourceOf(keys, fileName, directory);
  std::vector<double> seconds;
  // The GIL stays released for the whole loop. Each outcome is thrown away, so a case that fails
  // is still timed, and each call reads the case again from its keys.
  py::gil_scoped_release release;
  for (int k = 0; k < repeats; ++k) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = RunSource(source);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return seconds;
}

py::dict ImportCpt(const std::string& path, const std::string& location, const std::string& test, int unitSystem) {
  ImportedCpt imported;
  try {
    imported = ImportCptFile(path, {location, test}, unitSystem);
  } catch (const CptImportError& error) {
    // The import error becomes an InputError with a single problem that names the file, with no
    // line, column or key.
    Raise(InputErrorOf({casefile::Problem{path, 0, 0, "", error.what()}}));
  }
  std::vector<double> depth;
  std::vector<double> cone;
  for (const ProfilePoint& point : imported.points) {
    depth.push_back(point.depth);
    cone.push_back(point.qc);
  }
  py::dict d;
  d["depth"] = depth;
  d["cone_resistance"] = cone;
  d["depth_unit"] = ProfileDepthUnit(unitSystem);
  d["cone_unit"] = ProfileConeUnit(unitSystem);
  d["format"] = imported.format;
  d["location"] = imported.location;
  d["test"] = imported.test;
  d["summary"] = ImportSummary(imported);
  d["notes"] = imported.notes;
  return d;
}

py::list Keys() {
  py::list keys;
  for (const casefile::CaseKey& key : casefile::CaseKeys()) {
    py::dict d;
    d["path"] = key.Path();
    d["unit_english"] = std::string(key.unitEnglish);
    d["unit_si"] = std::string(key.unitSi);
    d["default"] = std::string(key.defaultText);
    d["meaning"] = std::string(key.meaning);
    d["required"] = key.required;
    keys.append(d);
  }
  return keys;
}

py::dict TipCapacity(const Results& r) {
  py::dict d;
  for (const MethodResult& m : r.methods) {
    // Nodes run from the head down, so the last node is the tip. A method with no nodes is left
    // out, and the rest are keyed by their display name.
    if (!m.nodes.empty()) d[py::str(m.name)] = m.nodes.back().totalUltimate;
  }
  return d;
}

py::dict CsvTables(const Results& r) {
  py::dict d;
  // Each table is keyed by its file name, with the whole CSV text as its value.
  for (const results::CsvTable& table : results::ResultsCsv(r)) d[py::str(table.fileName)] = py::str(table.text);
  return d;
}

py::dict Units(const Results& r) {
  const ResultUnits& u = r.units;
  py::dict d;
  // Each entry pairs a Python key with a pointer into the units, so one loop fills all nine keys
  // from the struct's fields.
  for (const auto& [name, unit] : {std::pair{"length", &u.length}, {"diameter", &u.diameter}, {"area", &u.area},
                                   {"force", &u.force}, {"stress", &u.stress}, {"unit_weight", &u.unitWeight},
                                   {"modulus", &u.modulus}, {"transfer", &u.transfer}, {"movement", &u.movement}}) {
    d[name] = *unit;
  }
  return d;
}

}  // namespace

PYBIND11_MODULE(_tavro, m) {
  m.doc() = "The tavro engine's calls for the tavro package.";
  // Converts CaseFileError and InputError thrown by any bound call into tavro.errors.InputError.
  // Any other exception leaves the lambda's try and goes on to pybind11's own translation.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const casefile::CaseFileError& error) {
      const py::object e = InputErrorOf(error.problems());
      PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(e.ptr())), e.ptr());
    } catch (const InputError& error) {
      const py::object e = InputErrorOf(error);
      PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(e.ptr())), e.ptr());
    }
  });

  // Results are held by shared_ptr, the same holder Outcome uses, so OutcomeObject can cast its
  // pointer straight to a Python object.
  py::class_<Results, std::shared_ptr<Results>>(m, "Results")
      .def_property_readonly("status", [](const Results& r) { return std::string(results::StatusName(r.status)); })
      .def_property_readonly("status_code", [](const Results& r) { return static_cast<int>(r.status); })
      .def_property_readonly("unit_system", [](const Results& r) { return r.unitSystem == kSi ? "si" : "english"; })
      .def_property_readonly("units", &Units)
      .def_property_readonly("tip_capacity", &TipCapacity)
      .def_property_readonly("has_design", [](const Results& r) { return r.design.has_value(); })
      .def("messages", [](const Results& r) {
        py::list list;
        // Each message becomes an (id, text) pair; severity, method, depth and soil row are not
        // passed on.
        for (const RunMessage& message : r.messages) list.append(py::make_tuple(message.id, message.text));
        return list;
      })
      .def("csv_tables", &CsvTables)
      .def("json_text", [](const Results& r) { return results::ResultsJsonText(r); })
      .def("report_text", [](const Results& r) { return ReportText(r); })
      .def("plot_text", [](const Results& r) { return PlotText(r); })
      .def("html_summary", [](const Results& r, const std::string& idPrefix) {
        return results::HtmlSummary(r, {.idPrefix = idPrefix});
      })
      .def_static("scoped_style", [](const std::string& scope) { return results::ScopedStyle(scope); });

  m.def("read_toml", &ReadToml, py::arg("text"), py::arg("file_name"), py::arg("directory"));
  m.def("read_dat", &ReadDat, py::arg("text"), py::arg("file_name"));
  m.def("check", &Check, py::arg("keys"), py::arg("file_name"), py::arg("directory"));
  m.def("to_toml", &ToToml, py::arg("keys"), py::arg("file_name"), py::arg("directory"));
  m.def("to_dat", &ToDat, py::arg("keys"), py::arg("file_name"), py::arg("directory"));
  m.def("cpt_of", &CptOf, py::arg("keys"), py::arg("file_name"), py::arg("directory"));
  m.def("run", &Run, py::arg("keys"), py::arg("file_name"), py::arg("directory"));
  m.def("run_many", &RunMany, py::arg("cases"), py::arg("workers"));
  m.def("import_cpt", &ImportCpt, py::arg("path"), py::arg("location"), py::arg("test"), py::arg("unit_system"));
  m.def("keys", &Keys);
  m.def("library_seconds", &LibrarySeconds, py::arg("keys"), py::arg("file_name"), py::arg("directory"),
        py::arg("repeats"));
  m.def("engine_version", [] { return std::string(EngineVersion()); });
}

}  // namespace tavro::python
