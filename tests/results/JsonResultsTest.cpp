/*
 * Checks the JSON writer by parsing ResultsJsonText output with nlohmann::json and comparing it
 * with the fixture's Results. It covers bit-exact round trips of node and load-settlement doubles,
 * the names and nulls of each part of a completed run, the short key set of a failed run, and the
 * replacement of bytes that are not UTF-8.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "ResultsFixture.h"
#include "results/JsonResults.h"

namespace tavro::test {
namespace {

using nlohmann::json;

// Compares object bytes rather than using ==, so 0.0 and -0.0 count as different.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every node value of every method reads back from the text to the same
// double, the awkward ones (0.1 + 0.2, 1/3, the smallest subnormal, the
// largest double) included.
TEST(JsonResults, NumbersReadBackToTheSameDoubles) {
  const Results r = CompletedResults();
  const json doc = json::parse(results::ResultsJsonText(r));
  ASSERT_EQ(doc["methods"].size(), r.methods.size());
  for (size_t m = 0; m < r.methods.size(); ++m) {
    const auto& nodes = doc["methods"][m]["nodes"];
    ASSERT_EQ(nodes.size(), r.methods[m].nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      const NodeResult& n = r.methods[m].nodes[i];
      // Every listed node field must parse back to the exact bits of the fixture's value.
      for (const auto& [name, value] :
           {std::pair{"penetration", n.penetration}, {"side", n.side}, {"tip", n.tip}, {"total", n.total},
            {"sideUltimate", n.sideUltimate}, {"totalUltimate", n.totalUltimate}, {"plugLength", n.plugLength},
            {"unitSide", n.unitSide}, {"unitEndBearing", n.unitEndBearing}}) {
        EXPECT_TRUE(SameBits(nodes[i][name].get<double>(), value)) << name << " of node " << i << ": " << nodes[i][name];
      }
    }
  }
  const auto& ls = doc["loadTransfer"]["loadSettlement"];
  ASSERT_EQ(ls.size(), r.loadTransfer.loadSettlement.size());
  for (size_t i = 0; i < ls.size(); ++i) {
    // Load-settlement head movements get the same bit-exact check.
    EXPECT_TRUE(SameBits(ls[i]["headMovement"].get<double>(), r.loadTransfer.loadSettlement[i].headMovement));
  }
}

TEST(JsonResults, CompletedRunHoldsEveryPartWithItsNames) {
  const Results r = CompletedResults(kSi);
  const json doc = json::parse(results::ResultsJsonText(r));
  EXPECT_EQ(doc["schema"], "tavro-results/1.1");
  EXPECT_EQ(doc["status"], "completed");
  EXPECT_EQ(doc["statusCode"], 0);
  EXPECT_EQ(doc["unitSystem"], "si");
  EXPECT_EQ(doc["units"]["force"], "kN");
  EXPECT_EQ(doc["inputUnits"]["stress"], "kPa");
  EXPECT_EQ(doc["run"]["date"], "2026-03-07T09:05:31");
  EXPECT_EQ(doc["input"]["title"], r.input.title);
  EXPECT_EQ(doc["input"]["soil"].size(), r.input.soil.size());
  // Nine method flags in order, with the first and fourth selected; these are the two methods
  // keyed "fhwa" and "api".
  EXPECT_EQ(doc["input"]["methodSelected"], json({1, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(doc["soilRows"][0]["maxUnitFriction"], 96);
  // A soil row with no bearing limit writes null rather than a number.
  EXPECT_TRUE(doc["soilRows"][1]["maxUnitBearing"].is_null());
  EXPECT_EQ(doc["methods"][1]["key"], "api");
  EXPECT_EQ(doc["methods"][0]["nodes"][0]["tipState"], "unplugged");
  // The warning keeps the method and depth it belongs to; a message of no
  // method or row has nulls there.
  EXPECT_EQ(doc["messages"][0]["method"], 4);
  // The warning keeps its method and soil row, here method 4 and row 3.
  EXPECT_EQ(doc["messages"][0]["soilRow"], 3);
  EXPECT_EQ(doc["messages"][0]["severity"], "warning");
  EXPECT_TRUE(doc["messages"][1]["method"].is_null());
  EXPECT_TRUE(doc["messages"][1]["depth"].is_null());
  const auto& t = doc["loadTransfer"];
  EXPECT_EQ(t["method"], 4);
  EXPECT_EQ(t["curves"].size(), 9u);
  // The ninth curve lies outside the soil range.
  EXPECT_FALSE(t["curves"][8]["inSoilRange"].get<bool>());
  EXPECT_EQ(t["tipCurve"][9]["load"], r.loadTransfer.tipCurve[9].value);
  EXPECT_EQ(t["distributions"][12]["elements"].size(), 11u);
  EXPECT_EQ(t["verificationCurves"][1]["shape"], "clay");
}

TEST(JsonResults, AFailedRunHoldsTheStatusAndTheMessageOnly) {
  const json doc = json::parse(results::ResultsJsonText(FailedResults()));
  std::set<std::string> keys;
  for (const auto& item : doc.items()) keys.insert(item.key());
  // A failed run writes only these five top-level keys, with no input, methods or loadTransfer.
  EXPECT_EQ(keys, (std::set<std::string>{"schema", "status", "statusCode", "messages", "run"}));
  EXPECT_EQ(doc["status"], "fatalInput");
  EXPECT_EQ(doc["statusCode"], 3);
  ASSERT_EQ(doc["messages"].size(), 1u);
  EXPECT_EQ(doc["messages"][0]["severity"], "error");
  EXPECT_NE(doc["messages"][0]["text"].get<std::string>().find("outsideDiameter"), std::string::npos);
}

TEST(JsonResults, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  Results r = FailedResults();
  r.messages[0].text = "title \xE9t\xE9";  // Latin-1, as an old host may write it
  const json doc = json::parse(results::ResultsJsonText(r));
  // Each lone 0xE9 byte becomes U+FFFD, encoded as EF BF BD, and the ASCII around it is unchanged.
  EXPECT_EQ(doc["messages"][0]["text"], "title \xEF\xBF\xBDt\xEF\xBF\xBD");
}

}  // namespace
}  // namespace tavro::test
