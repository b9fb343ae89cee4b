// The studio's requests answered without a socket: the safety rules in
// front of every handler, and the handlers against what the command and the
// case-file reader give for the same case.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "SharedTestSupport.h"
#include "casefile/CaseFile.h"
#include "casefile/CaseJson.h"
#include "casefile/CaseKeys.h"
#include "results/ResultCharts.h"
#include "studio/StudioApi.h"
#include "studio/StudioSafety.h"
#include "tavro/Analysis.h"

namespace tavro::studio {
namespace {

using Json = nlohmann::ordered_json;
// The fixture's Studio is built with this port, and Make puts it in every request's Host, so the
// Host rule passes unless a test changes it.
constexpr int kPort = 41234;
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// Each test gets a fresh temporary folder holding copies of two example case files, and a Studio
// over that folder whose starting case is offshore_pipe_si.toml, so files saved by one test are
// never seen by another.
class StudioApi : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"offshore_pipe_si.toml", "english_pipe.toml"}) {
      std::filesystem::copy_file(test::SourcePath(std::string("examples/") + name), dir.path() / name);
    }
    studio = std::make_unique<Studio>(StudioOptions{dir.path(), kToken, kPort, "offshore_pipe_si.toml"});
  }

  // Builds a request that passes every safety rule: the Studio's own host and port, the right
  // token in the token field, and no Origin. Tests then spoil one field at a time.
  Request Make(const std::string& method, const std::string& path, const std::string& body = {}) const {
    Request request;
    request.method = method;
    request.path = path;
    request.host = "127.0.0.1:" + std::to_string(kPort);
    request.token = kToken;
    request.body = body;
    return request;
  }
  // Handle is called directly, with no socket. The status is checked with EXPECT, so the test goes
  // on after a wrong one. Parsing with exceptions off yields a discarded value for a body that is
  // not JSON, rather than throwing.
  Json Answer(const Request& request, int status = 200) const {
    const Response response = studio->Handle(request);
    EXPECT_EQ(response.status, status) << request.path << ": " << response.body.substr(0, 400);
    return Json::parse(response.body, nullptr, false);
  }
  // Returns only the "case" object of the answer; that is the JSON form that Run and /api/save
  // take back.
  Json Open(const std::string& name) const {
    Request request = Make("GET", "/api/open");
    request.query["name"] = name;
    return Answer(request)["case"];
  }
  // Pins default to an empty array, and every run is sent under the name case.toml.
  Json Run(const Json& caseJson, const Json& pins = Json::array()) const {
    return Answer(Make("POST", "/api/run", Json({{"name", "case.toml"}, {"case", caseJson}, {"pins", pins}}).dump()));
  }

  test::TempDir dir;
  std::unique_ptr<Studio> studio;
};

// Each refusal starts from a request that Make built to pass and changes one thing. The status and
// the word looked for in the body can then be laid to that one change.
TEST_F(StudioApi, EveryRequestNeedsTheTokenTheHostAndABoundedBody) {
  struct Refusal {
    const char* what;
    std::function<void(Request&)> spoil;
    int status;
    const char* words;
  };
  const Refusal refusals[] = {
      {"no token", [](Request& r) { r.token.clear(); }, 403, "token"},
      {"wrong token", [](Request& r) { r.token = std::string(32, 'f'); }, 403, "token"},
      {"token in the query", [](Request& r) { r.token.clear(), r.query["token"] = "nope"; }, 403, "token"},
      {"rebinding host", [](Request& r) { r.host = "attacker.example:41234"; }, 403, "Host"},
      {"other port", [](Request& r) { r.host = "127.0.0.1:80"; }, 403, "Host"},
      {"other origin", [](Request& r) { r.origin = "http://attacker.example"; }, 403, "another site"},
      {"large body", [](Request& r) { r.body.assign(kMaxRequestBytes + 1, ' '); }, 413, "larger"},
      {"unknown page", [](Request& r) { r.path = "/etc/passwd"; }, 404, "no such page"},
      {"wrong method", [](Request& r) { r.method = "DELETE"; }, 405, "DELETE"},
  };
  for (const Refusal& refusal : refusals) {
    Request request = Make("POST", "/api/run", "{}");
    refusal.spoil(request);
    const Response response = studio->Handle(request);
    EXPECT_EQ(response.status, refusal.status) << refusal.what;
    EXPECT_NE(response.body.find(refusal.words), std::string::npos) << refusal.what << ": " << response.body;
  }
  // The page is opened with the token in its address.
  Request page = Make("GET", "/");
  // The header token is cleared so that only the query token can admit the page.
  page.token.clear();
  page.query["token"] = kToken;
  const Response response = studio->Handle(page);
  EXPECT_EQ(response.status, 200);
  // The page hands the token on to its script through the script's address.
  EXPECT_NE(response.body.find(std::string("studio.js?token=") + kToken), std::string::npos);
  // A CPT upload may be large.
  EXPECT_EQ(BodyLimit("/api/cpt/import"), kMaxUploadBytes);
}

// The keys are compared by index, so /api/keys must list them in exactly the order of
// casefile::CaseKeys().
TEST_F(StudioApi, TheKeysCarryTheKeyTablesUnitsDefaultsRangesAndChoices) {
  const Json keys = Answer(Make("GET", "/api/keys"))["keys"];
  ASSERT_EQ(keys.size(), casefile::CaseKeys().size());
  for (size_t k = 0; k < keys.size(); ++k) {
    const casefile::CaseKey& key = casefile::CaseKeys()[k];
    SCOPED_TRACE(key.Path());
    EXPECT_EQ(keys[k]["path"], key.Path());
    EXPECT_EQ(keys[k]["unitSi"], key.unitSi);
    EXPECT_EQ(keys[k]["unitEnglish"], key.unitEnglish);
    EXPECT_EQ(keys[k]["default"], key.defaultText);
    EXPECT_EQ(keys[k]["range"]["text"], key.range.Text());
    EXPECT_EQ(keys[k]["meaning"], key.meaning);
  }
  // Looks a key up by its path and gives a null Json when no key has it.
  const auto find = [&keys](const std::string& path) {
    for (const Json& key : keys) {
      if (key["path"] == path) return key;
    }
    return Json();
  };
  EXPECT_EQ(find("layer[].soil")["choices"].size(), casefile::SoilTypeNames().size());
  EXPECT_EQ(find("methods.capacity")["choices"].size(), casefile::MethodNames().size());
  // requiredFor is a list of soil names; friction_angle is required for sand alone.
  EXPECT_EQ(find("layer[].friction_angle")["requiredFor"], Json({"sand"}));
}

// The run's numbers are checked with exact equality against the same case written as TOML, read
// back and analysed as the command does, so the studio and the command must agree to the last bit.
TEST_F(StudioApi, ARunGivesTheCommandsCapacitiesAndTheReportsCharts) {
  Json caseJson = Open("offshore_pipe_si.toml");
  caseJson["pile"]["outside_diameter"] = 1000;
  caseJson["pile"]["inside_diameter"] = 950;
  const Json answer = Run(caseJson);
  ASSERT_TRUE(answer["ok"]) << answer.dump();

  // The same case as a file, read and analysed as `tavro CASE.toml` does.
  const casefile::Case read =
      casefile::ReadCase(casefile::CaseTomlOf(caseJson, "case.toml"), "case.toml", dir.path());
  const Results results = Analyze(read.input, read.cpt);
  // The last node of method 4 holds the ultimate tip and total compared below.
  const NodeResult& tip = results.FindMethod(4)->nodes.back();
  bool found = false;
  for (const Json& method : answer["summary"]["methods"]) {
    if (method["method"] != 4) continue;
    found = true;
    EXPECT_EQ(method["tip"].get<double>(), tip.tipUltimate);
    EXPECT_EQ(method["total"].get<double>(), tip.totalUltimate);
  }
  // Guards against the loop passing only because method 4 was missing from the summary.
  EXPECT_TRUE(found);
  EXPECT_TRUE(answer["design"]["answered"]);
  EXPECT_EQ(answer["design"]["directions"][0]["loading"], "compression");
  std::vector<std::string> charts;
  for (const Json& chart : answer["charts"]) charts.push_back(chart["id"]);
  EXPECT_NE(std::find(charts.begin(), charts.end(), "capacity-totals"), charts.end());
  EXPECT_NE(std::find(charts.begin(), charts.end(), "load-settlement"), charts.end());
  // Without "charts": "all", per-method charts such as capacity-api are left out. The second
  // request asks for all of them and expects as many as ResultCharts gives for the directly
  // analysed results.
  EXPECT_EQ(std::find(charts.begin(), charts.end(), "capacity-api"), charts.end()) << "each method's chart on request";
  const Json all = Answer(Make("POST", "/api/run", Json({{"case", caseJson}, {"charts", "all"}}).dump()));
  EXPECT_EQ(all["charts"].size(), results::ResultCharts(results).size());
}

// Each bad value must be reported as the first problem, under its key path, and the answer must
// carry no charts.
TEST_F(StudioApi, AValueThatCannotBeUsedIsNamedAtItsKey) {
  Json caseJson = Open("offshore_pipe_si.toml");
  struct Bad {
    const char* key;
    std::function<void(Json&)> spoil;
  };
  const Bad bad[] = {
      {"pile.outside_diameter", [](Json& c) { c["pile"]["outside_diameter"] = -5; }},
      {"pile.outside_diameter", [](Json& c) { c["pile"]["outside_diameter"] = "9x0"; }},
      {"layer[2].friction_angle", [](Json& c) { c["layer"][1]["friction_angle"] = -30; }},
      {"cpt.file", [](Json& c) { c["cpt"] = {{"file", "../../etc/passwd"}}; }},
  };
  for (const Bad& b : bad) {
    Json spoiled = caseJson;
    b.spoil(spoiled);
    const Json answer = Run(spoiled);
    EXPECT_FALSE(answer["ok"]) << b.key;
    ASSERT_FALSE(answer["problems"].empty()) << b.key;
    EXPECT_EQ(answer["problems"][0]["key"], b.key) << answer["problems"].dump();
    EXPECT_FALSE(answer.contains("charts")) << "no results for a case with problems";
  }
  // Each of these bodies is refused with 400: one empty, one an array, one cut short, one with no
  // case, and one whose pins are nested far deeper than a pin needs.
  for (const char* body : {"", "[1]", "{\"case\": ", "{\"nocase\": 1}", "{\"case\": {}, \"pins\": [[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]}"}) {
    EXPECT_EQ(studio->Handle(Make("POST", "/api/run", body)).status, 400) << body;
  }
}

// The pinnable series of a first run go back as pins of a second run. Only the capacity-totals and
// load-settlement charts may draw them, and the pin's name must appear with < and > escaped for
// SVG.
TEST_F(StudioApi, PinnedResultsAreDrawnFaintlyOnTheirCharts) {
  const Json first = Run(Open("offshore_pipe_si.toml"));
  const Json pins = Json::array({{{"name", "OD 900 <mm>"}, {"series", first["pinnable"]}}});
  const Json second = Run(Open("offshore_pipe_si.toml"), pins);
  for (const Json& chart : second["charts"]) {
    const std::string svg = chart["svg"];
    const bool pinned = chart["id"] == "capacity-totals" || chart["id"] == "load-settlement";
    EXPECT_EQ(svg.find("pin-1-1") != std::string::npos, pinned) << chart["id"];
    if (pinned) {
      EXPECT_NE(svg.find("OD 900 &lt;mm&gt;"), std::string::npos) << "the pin's name, escaped, in the legend";
    }
  }
  // Each of these is refused with 400: a point whose second value is a string, a point of 1e300,
  // and pins that are not objects.
  for (const Json& spoiled : {Json::array({{{"name", "x"}, {"series", {{"capacity-totals", {{{"name", "a"}, {"points", {{1, "y"}}}}}}}}}}),
                              Json::array({{{"name", "x"}, {"series", {{"capacity-totals", {{{"name", "a"}, {"points", {{1e300, 1}}}}}}}}}}),
                              Json::array({1, 2})}) {
    EXPECT_EQ(studio->Handle(Make("POST", "/api/run", Json({{"case", Open("offshore_pipe_si.toml")}, {"pins", spoiled}}).dump())).status, 400)
        << spoiled.dump();
  }
}

TEST_F(StudioApi, FilesAreListedOpenedAndSavedInTheFolderAlone) {
  const Json files = Answer(Make("GET", "/api/files"));
  // Both copied case files are listed in name order, and start names the case the Studio was
  // given.
  EXPECT_EQ(files["cases"], Json({"english_pipe.toml", "offshore_pipe_si.toml"}));
  EXPECT_EQ(files["start"], "offshore_pipe_si.toml");

  Json caseJson = Open("offshore_pipe_si.toml");
  caseJson["pile"]["total_length"] = 35;
  const auto save = [&](const std::string& name, bool overwrite) {
    return studio->Handle(Make("POST", "/api/save", Json({{"name", name}, {"case", caseJson}, {"overwrite", overwrite}}).dump()));
  };
  // The first save creates the designs subfolder. Saving again without overwrite gives 409, and
  // with overwrite gives 200.
  EXPECT_EQ(save("designs/shorter.toml", false).status, 200);
  EXPECT_EQ(save("designs/shorter.toml", false).status, 409) << "no silent overwrite";
  EXPECT_EQ(save("designs/shorter.toml", true).status, 200);
  // A name that leads out of the folder, an absolute name and a name not ending in .toml are each
  // refused with 400.
  for (const char* name : {"../escaped.toml", "/tmp/escaped.toml", "shorter.dat"}) {
    EXPECT_EQ(save(name, true).status, 400) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escaped.toml"));

  // The saved file is a case file that reads to the same analysis.
  const casefile::Case saved = casefile::ReadCaseFile(dir.path() / "designs" / "shorter.toml");
  const casefile::Case edited = casefile::ReadCaseJson(caseJson, "case.toml", dir.path());
  // The file as saved and the JSON it came from must give the same formatted input data.
  EXPECT_EQ(FormatInputData(saved.input), FormatInputData(edited.input));
  EXPECT_NE(test::ReadFile(dir.path() / "designs" / "shorter.toml").find("total_length = 35"), std::string::npos);

  // A profile held inline (an import) is saved with the case.
  caseJson["cpt"] = {{"depth", {1.0, 2.5, 7.25}}, {"cone_resistance", {800, 1234.5, 5000}}};
  ASSERT_EQ(save("inline.toml", false).status, 200);
  const casefile::Case inlined = casefile::ReadCaseFile(dir.path() / "inline.toml");
  ASSERT_EQ(inlined.cpt.points.size(), 3u);
  EXPECT_EQ(inlined.cpt.points[1].depth, 2.5);
  EXPECT_EQ(inlined.cpt.points[1].coneResistance, 1234.5);

  Request open = Make("GET", "/api/open");
  // A name leading out, a missing file and an empty name each fail to open; only "not 200" is
  // required, not one status.
  for (const char* name : {"../offshore_pipe_si.toml", "missing.toml", ""}) {
    open.query["name"] = name;
    EXPECT_NE(studio->Handle(open).status, 200) << name;
  }
}

// The outputs are named after the stem of the given case name, and the .dat output must match the
// example's stored .dat byte for byte.
TEST_F(StudioApi, DownloadsAreTheCommandsFilesOfTheCurrentCase) {
  const Json answer = Answer(Make("POST", "/api/outputs", Json({{"name", "offshore_pipe_si.toml"}, {"case", Open("offshore_pipe_si.toml")}}).dump()));
  std::map<std::string, std::string> files;
  for (const Json& file : answer["files"]) files[file["name"]] = file["contents"];
  ASSERT_TRUE(files.count("offshore_pipe_si.html"));
  ASSERT_TRUE(files.count("offshore_pipe_si.json"));
  ASSERT_TRUE(files.count("offshore_pipe_si.dat"));
  EXPECT_EQ(files["offshore_pipe_si.dat"], test::ReadFile(test::SourcePath("examples/offshore_pipe_si.dat")));
  // Either capacity.csv sits in the -csv folder, or there are more than four files.
  EXPECT_TRUE(files.count("offshore_pipe_si-csv/capacity.csv") || files.size() > 4);
}

}  // namespace
}  // namespace tavro::studio
