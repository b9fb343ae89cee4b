// What a run produced, in the order the report shows it: the stages record
// here and never write; the report and the plot file are written from this
// record afterwards (output/ReportFile.h, output/PlotFile.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/RunControl.h"
#include "engine/UnitSystem.h"
#include "engine/WorkingInput.h"
#include "tavro/Results.h"

namespace tavro {

// One part of the report after its heading, in the order the run produced it.
struct ReportSection {
  enum class Kind {
    kSoilColumnTooShallow,  // the depth check that stops the run
    kInputInformation,
    kResultHeading,
    kSegmentWarning,   // the soil column needs more than 500 segments
    kMethodTable,      // index: the table in RunRecord::tables
    kWarning,          // text: a warning line of a method's computation
    kLoadSettlement,   // the load-transfer curves and the load-settlement table
    kVerification,     // the t-z curves at the listing depths
  };
  explicit ReportSection(Kind k, int i = 0, std::string t = {}) : kind(k), index(i), text(std::move(t)) {}
  Kind kind;
  int index = 0;
  std::string text;
};

struct RunRecord {
  // The heading of the report: the control data, the files as resolved
  // against the working directory, the time of the analysis.
  ControlFile control;
  std::string inputPath;
  std::string reportPath;
  std::string plotPath;
  LocalDateTime when;

  // The derived input the report describes and its unit labels.
  WorkingInput input;
  UnitLabels units;

  double requiredDepth = 0;  // pile tip plus two diameters (the depth check)
  int segmentCount = 0;      // of the soil column (the segment warning)
  int nodeCount = 0;
  int resultRowCount = 0;

  // Every computed method's capacities at every node, as its table shows
  // them, in the order the run formed them; `method` is the input's number.
  std::vector<MethodResult> tables;
  // The load-transfer curves and the load-settlement results.
  LoadTransferResult loadTransfer;

  std::vector<ReportSection> sections;

  // The one line that ends the report of a run stopped by a failure; empty
  // for a run that completed or stopped at a check.
  std::string stopLine;
  int32_t status = 0;
};

}  // namespace tavro
