// Free-form (list-directed) reading of the engine's input text files.
//
// A record is read from the start of a line: values are separated by blanks,
// tabs, a comma (with optional blanks around it) or a line end; a record may
// span lines; once it has all its values the rest of its last line is
// ignored and the next record starts on the next line. Two commas in a row
// (or a comma first in the record) give an empty value, and a slash ends the
// record early: in both cases the field keeps the value it had. r*v stands
// for r copies of v, r* for r empty values. Integer fields take digits with
// an optional sign; real fields also take fixed-point and exponent forms
// (1.5E3, 1.5D3, 1.5d3).
//
// A real value is 0 or of a magnitude from 1e-15 to 1e15. No length, stress,
// modulus or factor of a pile analysis lies outside that range in any of the
// engine's units, and values beyond it are not usable in its arithmetic:
// their squares, products and reciprocals leave the range of a double (a
// diameter of 1e200, a modulus of 1e-310).
//
// Lines may end in LF or CR LF; a Ctrl-Z ends the file; a leading UTF-8
// byte-order mark is not part of the text; a file holding other
// control bytes (NUL, ...) is not a text file and is refused.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "output/Messages.h"

namespace tavro {

// The lines of a text file, as the readers see them.
class TextLines {
 public:
  // Splits `contents` into lines. Throws FatalInputError naming `fileName`
  // when the contents are not text.
  TextLines(std::string_view contents, std::string fileName);

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const { return lines_[static_cast<size_t>(index)]; }
  const std::string& FileName() const { return fileName_; }

 private:
  std::vector<std::string> lines_;
  std::string fileName_;
};

// Range of the magnitude of a nonzero real value.
constexpr double kSmallestMagnitude = 1e-15;
constexpr double kLargestMagnitude = 1e15;

class FreeFormReader {
 public:
  explicit FreeFormReader(const TextLines& lines);

  bool AtEnd() const { return line_ >= lines_.Count(); }
  // 1-based number of the next line to be read.
  int NextLineNumber() const { return line_ + 1; }

  // Reads the next whole line as text; `record` names it in the message
  // when the file has ended.
  std::string ReadTextLine(std::string_view record);

  // Starts a record at the next line; `record` names it in messages (for
  // example "record 10b (soil row 3)").
  void BeginRecord(std::string record);
  // The same for the k-th of many alike records: `name(k)` names it, built
  // only when a message needs it.
  using RecordName = std::string (*)(int k);
  void BeginRecord(RecordName name, int k);
  // Reads the next value of the record into `field`; an empty value or a
  // value after a slash leaves `field` unchanged.
  void Integer(int32_t& field, std::string_view fieldName);
  void Real(double& field, std::string_view fieldName);
  // Ends the record: the rest of its last line is ignored.
  void EndRecord();

 private:
  // A value as written: a view into the file's lines, which outlive the
  // reader.
  struct Item {
    bool isNull = true;
    std::string_view text;
  };
  Item NextItem(std::string_view fieldName);
  bool SkipBlanksAndLineEnds();
  // Throws message `id` with the file name, the record and `parts`.
  [[noreturn]] void Fail(MessageId id, std::initializer_list<std::string_view> parts = {}) const;

  const TextLines& lines_;
  int line_ = 0;       // index of the current line
  size_t column_ = 0;  // position in the current line
  bool inRecord_ = false;
  bool needSeparator_ = false;
  bool slashSeen_ = false;
  int repeatLeft_ = 0;
  Item repeatItem_;
  std::string record_;
  RecordName recordName_ = nullptr;  // names the record as name(recordNumber_) when set
  int recordNumber_ = 0;
  std::string RecordText() const { return recordName_ ? recordName_(recordNumber_) : record_; }
};

// Parses one free-form value; return false when the text is not a valid
// integer / real (a real must also be finite).
bool ParseFreeFormInteger(std::string_view text, int32_t& value);
bool ParseFreeFormReal(std::string_view text, double& value);

}  // namespace tavro
