#include "output/PlotFile.h"

#include "output/FieldFormat.h"
#include "output/ResultsReport.h"

namespace tavro {

void WritePlotHeader(EngineState& s) {
  const WorkingInput& in = s.input;
  int curves = 0;
  for (int flag = 1; flag <= 5; ++flag) {
    if (in.methodSelected(flag) == 1) ++curves;
  }
  if (in.cptMethodsEnabled == 1) {
    for (int flag = 6; flag <= 9; ++flag) {
      if (in.methodSelected(flag) == 1) ++curves;
    }
  }
  const int rows = ResultRowCount(s.seg.nodeCount, in.outputInterval);
  s.plot.Write(FreeFormIntegers({curves, rows, in.unitSystem, in.loadTransferMethod}));
}

void WriteCurveRow(EngineState& s, int method, int node) {
  const CapacityTable& cap = s.capacity;
  s.plot.Write(Line()
                   .X(2)
                   .F((node - 1) * s.input.lengthIncrement, 7, 2)
                   .X(2)
                   .F(cap.sideResistance(method, node), 8, 1)
                   .X(2)
                   .F(cap.tipResistance(method, node), 8, 1)
                   .X(2)
                   .F(cap.totalCapacity(method, node), 9, 1)
                   .X(2)
                   .F(cap.nodeUnitSideResistance(method, node), 9, 3));
}

}  // namespace tavro
