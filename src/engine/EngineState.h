// The engine's whole storage: one record that every operation receives by
// reference. ITAVRO owns the single process-wide instance, so values persist
// from one call to the next exactly as the host expects; tests build their
// own (allocate it on the heap).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CapacityTable.h"
#include "engine/OutputFile.h"
#include "engine/RunControl.h"
#include "engine/RunRecord.h"
#include "engine/SegmentTable.h"
#include "engine/TzCurve.h"
#include "engine/UnitSystem.h"
#include "engine/WorkingInput.h"
#include "tavro/Results.h"

namespace tavro {

// The fixed tables of the analysis, 1.3 MB at full capacity, every entry
// zero until a run writes it, on the heap.
struct EngineTables {
  SegmentTable seg;
  SideArrays side;
  CapacityTable capacity;
  LoadTransferProfiles transfer;
  TzCurveSet curves;
  TipCurve tipCurve;
  SectionTable sections;
  LoadSettlementTable loadSettlement;
  CptProfileRecords cptAsRead;
};

struct EngineState {
  EngineState() = default;
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

 private:
  std::unique_ptr<EngineTables> ownedTables_ = std::make_unique<EngineTables>();
  EngineTables& tables_ = *ownedTables_;

 public:
  RunEnvironment env;

  int32_t status = 0;
  double requiredDepth = 0;  // embedded length (vertical) plus two diameters

  ControlFile control;
  LocalDateTime startedAt;  // the time and date the report's heading shows
  // The input model of the run: the values as given, never changed.
  AnalysisInput model;
  // The working values derived from it, which the stages complete.
  WorkingInput input;
  // The input data file's values exactly as the last call read them, before
  // any conversion or completion (a soil row holds its fourth and fifth
  // values in remoldedStrength and blowCount, whatever its soil type). An
  // empty value in the next file keeps these; `input` is derived from them.
  WorkingInput inputAsRead;
  CptProfileRecords& cptAsRead = tables_.cptAsRead;  // the CPT profile file's values as the last call read them
  CptProfile cpt;
  UnitLabels units;

  SegmentTable& seg = tables_.seg;
  SideArrays& side = tables_.side;
  CapacityTable& capacity = tables_.capacity;
  LoadTransferProfiles& transfer = tables_.transfer;

  TzCurveSet& curves = tables_.curves;
  TipCurve& tipCurve = tables_.tipCurve;
  SectionTable& sections = tables_.sections;
  LoadSettlementTable& loadSettlement = tables_.loadSettlement;
  // What the run produced, in the order the report shows it.
  RunRecord record;

  // Every note, warning and stop of the call, for the results.
  std::vector<RunMessage> messages;

  OutputFile report;
  OutputFile plot;
};

}  // namespace tavro
