// The results of a completed run as tidy ("long") CSV tables: one row per
// observation, one column per variable, the unit in each column's name
// (depth_m, side_kN), RFC 4180 quoting, '.' decimals, LF line ends, and
// every number at full precision (it reads back to the same double).
#pragma once

#include <string>
#include <vector>

#include "tavro/Results.h"

namespace tavro::results {

struct CsvTable {
  std::string fileName;  // "capacity.csv", ...
  std::string text;
};

// capacity.csv, load_settlement.csv, tip_curve.csv, tz_curves.csv,
// load_distribution.csv, soil_rows.csv, design.csv (when the design check
// is answered) and messages.csv. A run that did not complete gets
// messages.csv alone.
std::vector<CsvTable> ResultsCsv(const Results& results);

// One field as RFC 4180 writes it: quoted when it holds a comma, a quote,
// a line end or leading or trailing blanks; quotes doubled.
std::string CsvField(const std::string& text);

// A number as CSV writes it: the shortest text that reads back to the same
// double ("0.1", "1e-05", "12"); "nan", "inf" and "-inf" otherwise.
std::string CsvNumber(double value);

}  // namespace tavro::results
