// Shared helpers of the CPT importer's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ToolTestSupport.h"
#include "cptimport/CptRecord.h"

namespace tavro::test {

// A fixture of tests/cptimport/data/.
inline std::string Fixture(const std::string& name) { return ReadFile(SourcePath("tests/cptimport/data/" + name)); }

// The message of the CptImportError that `read` throws, or "" when it
// throws none.
inline std::string RefusalOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const CptImportError& error) {
    return error.what();
  }
  return "";
}

}  // namespace tavro::test
