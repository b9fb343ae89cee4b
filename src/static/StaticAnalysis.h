// The method sequence: both passes over the soil column, every design
// method, the capacity totals, the results tables and the hand-over to the
// load-settlement analysis.
#pragma once

namespace tavro {

struct EngineState;

// Runs the static analysis. Sets s.status to 1 when the soil column needs
// more than 500 segments (after writing the warning). Throws
// FatalInputError for a length increment of 0 or less, a batter of 90
// degrees or more, a soil column without a segment, a pile of more than 500
// nodes, or a load-transfer method that this run does not compute.
void RunStaticAnalysis(EngineState& s);

// Totals of method m at every node: the tip times the LRFD bearing factor of
// the node's segment plus the side resistance; the tip before the factor is
// kept in capacity.unfactoredTip.
void FormMethodTotals(EngineState& s, int method);

// Records the capacities of method m (MethodIndex) at every node as they
// stand in s.capacity, for its table, its plot curve and the results; a
// selected method's table joins the report's sections.
void RecordMethodTable(EngineState& s, int method);

// True when this run computes method `flag` (numbered as the input selects
// it): the four classic methods always, the user's when it applies, the
// CPT-based ones when switched on.
bool MethodIsComputed(const EngineState& s, int flag);

// True when some segment carries a nonzero user unit friction or end
// bearing, so that the user-specified method is computed.
bool UserMethodApplies(const EngineState& s);

}  // namespace tavro
