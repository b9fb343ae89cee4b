/*
 * Tests the output options that app::AddOutputOptions binds to a results::OutputRequest. Parse
 * builds a CLI11 app with one positional INPUT and those options, parses an argument list, and
 * records only whether CLI11 threw a ParseError. The first test compares each output switch, the
 * JSON file and the CSV folder against a table of argument lists. The second expects a refusal for
 * each contradiction, unknown kind or missing value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Commands.h"

namespace tavro::test {
namespace {

struct Parsed {
  bool ok = true;
  results::OutputRequest request;
};

// The returned request keeps whatever was set before a parse error, so callers check ok before
// reading it.
Parsed Parse(std::vector<std::string> args) {
  CLI::App app;
  Parsed parsed;
  app.add_option("INPUT");
  app::AddOutputOptions(app, parsed.request);
  // CLI11's vector overload of parse takes the arguments last-first, so the list is reversed to
  // keep the order written in each case.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError&) {
    parsed.ok = false;
  }
  return parsed;
}

TEST(OutputOptions, EachOptionAddsOrTakesAwayItsOutput) {
  struct Case {
    std::vector<std::string> args;
    bool json, html, csv, svg;
    const char* jsonFile;
    const char* csvDir;
  };
  // With only the input, JSON and HTML are on and CSV and SVG are off. --outputs replaces that
  // set, so "json,csv,svg" turns HTML off. A --no- switch removes one output, and naming a file or
  // folder adds its output.
  const Case cases[] = {
      {{"a.dat"}, true, true, false, false, "", ""},
      {{"a.dat", "--no-html"}, true, false, false, false, "", ""},
      {{"a.dat", "--no-json", "--no-html"}, false, false, false, false, "", ""},
      {{"a.dat", "--json", "r.json"}, true, true, false, false, "r.json", ""},
      {{"a.dat", "--csv", "tables"}, true, true, true, false, "", "tables"},
      {{"a.dat", "--svg", "charts", "--no-json"}, false, true, false, true, "", ""},
      {{"a.dat", "--outputs", "csv"}, false, false, true, false, "", ""},
      {{"a.dat", "--outputs", "json,csv,svg"}, true, false, true, true, "", ""},
      {{"a.dat", "--outputs", "none"}, false, false, false, false, "", ""},
      // A named file adds its output to the list, in either order.
      {{"a.dat", "--json", "r.json", "--outputs", "csv"}, true, false, true, false, "r.json", ""},
      {{"a.dat", "--outputs", "html", "--csv", "t"}, false, true, true, false, "", "t"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    std::string line;
    // Builds the argument list with a trailing space, used only to label a failing case.
    for (const auto& a : c.args) line += a + " ";
    ASSERT_TRUE(p.ok) << line;
    EXPECT_EQ(p.request.json, c.json) << line;
    EXPECT_EQ(p.request.html, c.html) << line;
    EXPECT_EQ(p.request.csv, c.csv) << line;
    EXPECT_EQ(p.request.svg, c.svg) << line;
    // An empty string means no file or folder was named.
    EXPECT_EQ(p.request.jsonFile.string(), c.jsonFile) << line;
    EXPECT_EQ(p.request.csvDir.string(), c.csvDir) << line;
  }
}

TEST(OutputOptions, ContradictionsAndUnknownKindsAreRefused) {
  // Covers a named JSON file with --no-json, a named HTML file with --no-html, an unknown kind
  // alone or in a list, and --csv with no folder.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"a.dat", "--json", "r.json", "--no-json"}, {"a.dat", "--html", "p.html", "--no-html"},
        {"a.dat", "--outputs", "pdf"}, {"a.dat", "--outputs", "json,xml"}, {"a.dat", "--csv"}}) {
    EXPECT_FALSE(Parse(args).ok) << args[1] << " " << (args.size() > 2 ? args[2] : "");
  }
}

}  // namespace
}  // namespace tavro::test
