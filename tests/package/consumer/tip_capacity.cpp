// tip_capacity INPUT METHOD: runs the analysis of an input data file through
// the installed library and prints the ultimate capacity of one design method
// with the pile's tip at its full embedded length.
//
// Exit status: the analysis's status (0 completed, 1 stopped by a check,
// 3 input refused, ...), 64 for wrong use.
#include <tavro/Analysis.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tip_capacity INPUT METHOD (1 FHWA ... 9 UWA)\n";
    return 64;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 3;
  }
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const int method = std::stoi(argv[2]);

  tavro::AnalysisInput input;
  try {
    input = tavro::ReadInputData(text, argv[1]);
  } catch (const tavro::InputError& error) {
    // The library's own exception type, caught across the library boundary.
    std::cerr << "refused (" << error.messageId() << "): " << error.what() << "\n";
    return 3;
  }

  const tavro::Results results = tavro::Analyze(input, {});
  for (const tavro::RunMessage& message : results.messages) {
    if (message.severity != tavro::Severity::kNote) std::cerr << message.text << "\n";
  }
  if (results.status != tavro::RunStatus::kCompleted) return static_cast<int>(results.status);

  const tavro::MethodResult* found = results.FindMethod(method);
  if (found == nullptr || found->nodes.empty()) {
    std::cerr << "method " << method << " was not computed\n";
    return 1;
  }
  const tavro::NodeResult& tip = found->nodes.back();
  std::cout << "tavro " << tavro::EngineVersion() << "\n"
            << found->name << ": ultimate capacity " << tip.totalUltimate << " " << results.units.force
            << " with the tip at " << tip.depth << " " << results.units.length << "\n";
  return 0;
}
