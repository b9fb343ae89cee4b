/*
 * Checks a run's design block and answers it. ValidateDesign refuses loads, factors and
 * governing-method choices the check cannot use. AnswerDesign then builds one capacity curve per
 * computed method for each loaded direction, reads the required penetration off each curve and
 * picks the governing answer. When a load acts in the direction the run did not compute, it
 * re-analyses the input in memory in that direction. Answer lines go through AnswerLines to the
 * optional console and to the results' messages, and the answer, or the reason there is none, ends
 * in results.design.
 */
#include "design/DesignCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "design/RequiredPenetration.h"
#include "input/InputRefusal.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/MethodNames.h"

namespace tavro {
namespace {

// Loading-direction numbers as compared with AnalysisInput::loadingType; AnswerDesign answers
// compression before tension.
constexpr int32_t kCompression = 0;
constexpr int32_t kTension = 1;

bool CarriesLrfdFactors(const SoilRow& row) { return row.lrfdFrictionFactor != 1 || row.lrfdBearingFactor != 1; }

bool GivesUserValues(const AnalysisInput& in) {
  for (const SoilRow& row : in.soil) {
    if (row.userUnitFriction != 0 || row.userUnitBearing != 0) return true;
  }
  return false;
}

// Whether the capacity the check compares is the LRFD-factored one: a
// resistance factor (of 1, as ValidateDesign allows there) where the soil
// rows carry LRFD factors.
bool ComparesFactoredCapacity(const AnalysisInput& in) {
  // By the time AnswerDesign calls this, ValidateDesign has refused any resistance factor other
  // than 1 alongside rows with LRFD factors, so the capacity is never reduced twice.
  if (!in.design || !in.design->resistanceFactor) return false;
  for (const SoilRow& row : in.soil) {
    if (CarriesLrfdFactors(row)) return true;
  }
  return false;
}

}  // namespace

void ValidateDesign(const AnalysisInput& in, const std::string& fileName) {
  if (!in.design) return;
  const DesignCheck& d = *in.design;
  // Puts the input file name first among the message values, then hands the refusal to
  // ThrowInputError with the field and, for a soil row, its 1-based number.
  const auto refuse = [&](MessageId id, MessageValues values, const char* field, int row = 0) {
    values.insert(values.begin(), fileName);
    ThrowInputError(id, values, field, row);
  };
  const auto outOfRange = [&](const char* name, double value, const char* range, const char* field) {
    refuse(MessageId::kDesignValueOutOfRange, {name, ValueText(value), range}, field);
  };
  if (!d.compressionLoad && !d.tensionLoad) refuse(MessageId::kDesignWithoutLoad, {}, "design");
  // The negated test refuses zero, negative, NaN and infinite loads. An absent load is checked
  // only by the line above, which requires at least one of the two.
  if (d.compressionLoad && !(*d.compressionLoad > 0 && std::isfinite(*d.compressionLoad))) {
    outOfRange("compressionLoad", *d.compressionLoad, "greater than 0", "design.compressionLoad");
  }
  if (d.tensionLoad && !(*d.tensionLoad > 0 && std::isfinite(*d.tensionLoad))) {
    outOfRange("tensionLoad", *d.tensionLoad, "greater than 0", "design.tensionLoad");
  }
  if (!d.factorOfSafety && !d.resistanceFactor) refuse(MessageId::kDesignFactorMissing, {}, "design");
  if (d.factorOfSafety && d.resistanceFactor) refuse(MessageId::kDesignFactorsBoth, {}, "design.resistanceFactor");
  if (d.factorOfSafety && !(*d.factorOfSafety >= 1 && std::isfinite(*d.factorOfSafety))) {
    outOfRange("factorOfSafety", *d.factorOfSafety, "1 or more", "design.factorOfSafety");
  }
  if (d.resistanceFactor && !(*d.resistanceFactor > 0 && *d.resistanceFactor <= 1)) {
    outOfRange("resistanceFactor", *d.resistanceFactor, "above 0 and at most 1", "design.resistanceFactor");
  }
  // A resistance factor below 1 together with a soil row that carries LRFD factors would reduce
  // the capacity twice; the row is reported by its 1-based number k + 1.
  if (d.resistanceFactor && *d.resistanceFactor != 1) {
    for (size_t k = 0; k < in.soil.size(); ++k) {
      const SoilRow& row = in.soil[k];
      if (!CarriesLrfdFactors(row)) continue;
      refuse(MessageId::kDesignFactorTwice,
             {ValueText(*d.resistanceFactor), ValueText(static_cast<int32_t>(k + 1)), ValueText(row.lrfdFrictionFactor),
              ValueText(row.lrfdBearingFactor)},
             "design.resistanceFactor");
    }
  }
  const int32_t governing = d.governingMethod;
  // 0 names no method, and the deepest answer then governs (see Governing).
  if (governing < 0 || governing > kMethodCount) {
    outOfRange("governingMethod", governing, "a method number from 1 to 9, or 0", "design.governingMethod");
  }
  // Method numbers from Method::kNgi upward are treated as CPT-based and require the CPT switch to
  // be exactly 1.
  if (governing >= static_cast<int32_t>(Method::kNgi) && in.cptMethodsEnabled != 1) {
    refuse(MessageId::kDesignGoverningNotComputed, {MethodName(governing), "the CPT-based methods are not switched on"},
           "design.governingMethod");
  }
  if (governing == static_cast<int32_t>(Method::kUser) && !GivesUserValues(in)) {
    refuse(MessageId::kDesignGoverningNotComputed,
           {MethodName(governing), "no soil row gives the unit values of the user's method"}, "design.governingMethod");
  }
  // With no named method, the deepest of the selected methods governs, so at least one selection
  // flag must be exactly 1.
  if (governing == 0) {
    bool any = false;
    for (const int32_t flag : in.methodSelected) any = any || flag == 1;
    if (!any) refuse(MessageId::kDesignNoMethodSelected, {}, "design.governingMethod");
  }
}

namespace design {
namespace {

std::string Trimmed(double value, int decimals) { return TrimmedField(FormatF(value, 20, decimals)); }

// The lines of the answer: on the console as the run summary writes them,
// and in the results' messages.
class AnswerLines {
 public:
  AnswerLines(Results& results, std::ostream* console) : r_(results), console_(console) {}

  // When a console is given, each line is printed with its indent and flushed at once. It is also
  // appended to the results' messages under the message entry's name, with `method` and `depth`
  // tying it to a method and a penetration.
  void Add(MessageId id, const MessageValues& values, int indent, Severity severity = Severity::kNote, int32_t method = 0,
           std::optional<double> depth = std::nullopt) {
    const std::string text = ComposeMessage(id, values);
    if (console_ != nullptr) {
      *console_ << std::string(static_cast<size_t>(indent), ' ') << text << '\n';
      console_->flush();
    }
    r_.messages.push_back({MessageEntryOf(id).name, severity, text, method, depth, 0});
  }

  // A blank line on the console before a heading.
  void Space() {
    if (console_ != nullptr) *console_ << '\n';
  }

 private:
  Results& r_;
  std::ostream* console_;
};

// Pads a method name with spaces to at least 16 characters so the answer columns line up; longer
// names are kept whole.
std::string MethodColumn(const std::string& name) {
  std::string column = name;
  column.resize(std::max<size_t>(column.size(), 16), ' ');
  return column;
}

DesignMethodAnswer AnswerOf(const MethodResult& m, double required, bool factored) {
  std::vector<CapacityPoint> curve;
  curve.reserve(m.nodes.size());
  // The curve uses the factored total when the check compares factored capacity, else the ultimate
  // total. Node order is kept, and ReadRequiredPenetration reads it head first.
  for (const NodeResult& n : m.nodes) curve.push_back({n.penetration, factored ? n.total : n.totalUltimate});
  const PenetrationReading reading = ReadRequiredPenetration(curve, required);
  DesignMethodAnswer answer;
  answer.method = m.method;
  answer.key = m.key;
  answer.name = m.name;
  answer.capacityAtTip = curve.empty() ? 0 : curve.back().capacity;
  // Utilisation is the required capacity over the tip capacity, e.g. 900 / 1200 = 0.75. It stays
  // empty when there are no nodes or the tip capacity is zero or negative.
  if (answer.capacityAtTip > 0) answer.utilisation = required / answer.capacityAtTip;
  answer.requiredPenetration = reading.penetration;
  answer.shortfall = reading.shortfall;
  answer.firstReached = reading.firstReached;
  return answer;
}

// Whether answer `a` asks for a deeper penetration than `b`: one that
// falls short asks for more than any that reaches the required capacity,
// and the larger shortfall for more.
bool AsksDeeper(const DesignMethodAnswer& a, const DesignMethodAnswer& b) {
  // Example: with shortfalls of 50 and 20 and neither reaching, the 50 asks deeper. An answer that
  // never reaches asks deeper than one reaching at 12 m, and 14 m asks deeper than 12 m.
  if (!a.requiredPenetration && !b.requiredPenetration) return a.shortfall > b.shortfall;
  if (!a.requiredPenetration || !b.requiredPenetration) return !a.requiredPenetration;
  return *a.requiredPenetration > *b.requiredPenetration;
}

// The answer that governs: the named method's, or the deepest.
const DesignMethodAnswer* Governing(const std::vector<DesignMethodAnswer>& answers, int32_t named) {
  const DesignMethodAnswer* governing = nullptr;
  for (const DesignMethodAnswer& a : answers) {
    // With a named method, the last answer of that method wins. Otherwise an answer replaces the
    // current one only when it is strictly deeper, so a tie keeps the earlier method. The result
    // is null when no answer qualifies.
    if (named != 0 ? a.method == named : governing == nullptr || AsksDeeper(a, *governing)) governing = &a;
  }
  return governing;
}

DesignDirection AnswerDirection(int32_t loading, double load, const AnalysisInput& in,
                                const std::vector<MethodResult>& methods, bool factored) {
  const DesignCheck& d = *in.design;
  DesignDirection direction;
  direction.loadingType = loading;
  direction.load = load;
  // Example: a load of 500 with a factor of safety of 2.5 needs 1250, and with a resistance factor
  // of 0.5 it needs 1000. ValidateDesign ensures exactly one of the two factors is given.
  direction.requiredCapacity = d.factorOfSafety ? load * *d.factorOfSafety : load / *d.resistanceFactor;
  for (const MethodResult& m : methods) {
    const bool selected = in.methodSelected[static_cast<size_t>(m.method - 1)] == 1;
    // A method is answered when it computed nodes and is either selected or the governing method,
    // so a named governing method is answered even when it is not selected.
    if (m.nodes.empty() || !(selected || m.method == d.governingMethod)) continue;
    direction.methods.push_back(AnswerOf(m, direction.requiredCapacity, factored));
  }
  // When no answer governs, the direction's governing fields are left as constructed; AnswerDesign
  // treats a governing method of 0 as unanswered.
  if (const DesignMethodAnswer* governing = Governing(direction.methods, d.governingMethod)) {
    direction.governingMethod = governing->method;
    direction.governingPenetration = governing->requiredPenetration;
  }
  return direction;
}

std::string LoadingWord(int32_t loading) { return loading == kTension ? "tension" : "compression"; }

void WriteDirection(AnswerLines& lines, const DesignDirection& direction, const DesignCheck& d, bool factored,
                    const Results& r) {
  const std::string& force = r.units.force;
  const std::string& length = r.units.length;
  const std::string factor = d.factorOfSafety ? "x factor of safety " + ValueText(*d.factorOfSafety)
                                              : "/ resistance factor " + ValueText(*d.resistanceFactor);
  std::string loading = LoadingWord(direction.loadingType);
  for (char& c : loading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  lines.Space();
  lines.Add(MessageId::kDesignHeading,
            {loading, Trimmed(direction.load, 1), force, factor, Trimmed(direction.requiredCapacity, 1),
             factored ? "LRFD-factored" : "ultimate"},
            1);
  if (direction.separateAnalysis) lines.Add(MessageId::kDesignSecondAnalysis, {LoadingWord(direction.loadingType)}, 3);
  for (const DesignMethodAnswer& a : direction.methods) {
    if (a.requiredPenetration) {
      lines.Add(MessageId::kDesignMethodReached,
                {MethodColumn(a.name), Trimmed(*a.requiredPenetration, 2), length,
                 a.utilisation ? Trimmed(*a.utilisation, 2) : std::string("-")},
                3, Severity::kNote, a.method, a.requiredPenetration);
    } else {
      // A method that never reaches the required capacity gives a warning with its shortfall at
      // the pile's embedded length.
      lines.Add(MessageId::kDesignMethodNotReached,
                {MethodColumn(a.name), Trimmed(a.shortfall, 1), force, Trimmed(r.pile.embeddedLength, 2), length}, 3,
                Severity::kWarning, a.method);
    }
    // A dip: the capacity reached the requirement higher up, then fell short again, so the
    // answered penetration lies below that point.
    if (a.firstReached) {
      lines.Add(MessageId::kDesignDip,
                {a.name, Trimmed(direction.requiredCapacity, 1), force, Trimmed(*a.firstReached, 2), length}, 5,
                Severity::kNote, a.method, a.firstReached);
    }
  }
  if (direction.governingMethod == 0) return;
  const std::string name = MethodName(direction.governingMethod);
  if (direction.governingPenetration) {
    lines.Add(MessageId::kDesignGoverning, {name, Trimmed(*direction.governingPenetration, 2), length}, 3);
  } else {
    lines.Add(MessageId::kDesignGoverningNotReached, {name}, 3, Severity::kWarning, direction.governingMethod);
  }
}

// The words of a refusal after its file and "design: ".
std::string ProblemText(const InputError& error, const std::string& fileName) {
  // rfind at position 0 is a starts-with test; a message without the file-and-design prefix is
  // kept whole.
  std::string text = error.what();
  const std::string prefix = fileName + ", design: ";
  if (text.rfind(prefix, 0) == 0) text = text.substr(prefix.size());
  return text;
}

}  // namespace

void AnswerDesign(Results& r, const AnalysisInput& in, const CptProfile& cpt, const RunOptions& options) {
  if (!in.design) return;
  DesignResult result;
  AnswerLines lines(r, options.console);
  // Records the problem, writes it as a warning and moves the result into r.design. Every caller
  // returns straight after, since `result` has been moved from.
  const auto notAnswered = [&](const std::string& problem) {
    result.problem = problem;
    lines.Add(MessageId::kDesignNotAnswered, {problem}, 1, Severity::kWarning);
    r.design = std::move(result);
  };
  // A run that stopped records only the problem and writes no console line.
  if (r.status != RunStatus::kCompleted) {
    // The run has said why it stopped; the check has nothing to read.
    result.problem = "the analysis did not complete";
    r.design = std::move(result);
    return;
  }
  try {
    ValidateDesign(in, options.inputFile);
  } catch (const InputError& error) {
    notAnswered(ProblemText(error, options.inputFile));
    return;
  }
  const DesignCheck& d = *in.design;
  result.factoredCapacity = ComparesFactoredCapacity(in);
  for (const int32_t loading : {kCompression, kTension}) {
    const std::optional<double>& load = loading == kCompression ? d.compressionLoad : d.tensionLoad;
    if (!load) continue;
    if (loading == in.loadingType) {
      result.directions.push_back(AnswerDirection(loading, *load, in, r.methods, result.factoredCapacity));
      continue;
    }
    // The other loading direction: the same input analysed again in it,
    // quietly, at the same time of analysis.
    AnalysisInput other = in;
    other.loadingType = loading;
    // The copy carries no design block and no console, and it shares the first run's time of
    // analysis.
    other.design.reset();
    RunOptions quiet = options;
    quiet.console = nullptr;
    quiet.when = r.run.when;
    Results second = Analyze(other, cpt, quiet);
    if (second.status != RunStatus::kCompleted) {
      std::string why;
      // The last error message of the failed analysis, if any, becomes the reason.
      for (const RunMessage& m : second.messages) {
        if (m.severity == Severity::kError) why = m.text;
      }
      notAnswered("the analysis in " + LoadingWord(loading) + " does not complete" + (why.empty() ? "" : ": " + why));
      return;
    }
    DesignDirection direction = AnswerDirection(loading, *load, in, second.methods, result.factoredCapacity);
    direction.separateAnalysis = true;
    // The second analysis's method results are kept with the direction, because r.methods holds
    // only the first run's results.
    direction.capacities = std::move(second.methods);
    result.directions.push_back(std::move(direction));
  }
  // One direction without a governing answer leaves the whole check unanswered, and no lines are
  // written for the other direction either.
  for (const DesignDirection& direction : result.directions) {
    if (direction.governingMethod != 0) continue;
    notAnswered(d.governingMethod != 0
                    ? std::string("the governing method, ") + MethodName(d.governingMethod) + ", was not computed"
                    : std::string("none of the selected methods was computed"));
    return;
  }
  result.answered = true;
  for (const DesignDirection& direction : result.directions) WriteDirection(lines, direction, d, result.factoredCapacity, r);
  r.design = std::move(result);
}

}  // namespace design
}  // namespace tavro
