// Status values returned by ITAVRO and the failures that produce them.
//
// Inside the engine a fatal condition is raised as one of the exceptions
// below; the run sequence catches it, writes its one-line message, closes the
// files and turns it into a status. Nothing is thrown across ITAVRO.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "tavro/Analysis.h"

namespace tavro {

// Status values of one call.
constexpr int32_t kStatusNormal = 0;         // analysis completed
constexpr int32_t kStatusStoppedByCheck = 1;  // depth check or segment limit; second guard wrong
constexpr int32_t kStatusWrongFirstGuard = 2;
constexpr int32_t kStatusFatalInput = 3;     // input files cannot be used as they are
constexpr int32_t kStatusOutputFailure = 4;  // report or plot file cannot be written
constexpr int32_t kStatusInternalError = 5;  // a fault of the engine itself

// An input file (names.dat, the input data file, the CPT profile file) or a
// value in it that the analysis cannot use: the library's InputError. The
// message names the file, the record or field and the problem, and is
// written after " FATAL INPUT ERROR - ".
using FatalInputError = InputError;

// The report or plot file cannot be opened or written.
class OutputError : public std::runtime_error {
 public:
  explicit OutputError(const std::string& message, std::string messageId = {})
      : std::runtime_error(message), messageId_(std::move(messageId)) {}
  const std::string& messageId() const { return messageId_; }

 private:
  std::string messageId_;
};

// A broken invariant of the engine (an index outside a table, ...).
class InternalError : public std::runtime_error {
 public:
  explicit InternalError(const std::string& message, std::string messageId = {})
      : std::runtime_error(message), messageId_(std::move(messageId)) {}
  const std::string& messageId() const { return messageId_; }

 private:
  std::string messageId_;
};

}  // namespace tavro
