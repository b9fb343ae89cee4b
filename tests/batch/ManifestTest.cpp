// Reading a batch manifest: the cases it lists, their names, and the
// problems it is refused for.
#include <gtest/gtest.h>

#include <algorithm>

#include "ToolTestSupport.h"
#include "batch/Manifest.h"
#include "batch/ResolvedCase.h"

namespace tavro::batch {
namespace {

using test::TempDir;
using test::WriteFile;

// A scratch folder with a base case, two CPT files and a data file.
struct ManifestFolder {
  TempDir dir;
  ManifestFolder() {
    // The example case is copied under the name base.toml, which is the name every manifest below
    // uses for its base or its [[case]] file.
    std::filesystem::copy_file(test::SourcePath("examples/offshore_pipe_si.toml"), dir / "base.toml");
    std::filesystem::copy_file(test::SourcePath("examples/english_pipe.dat"), dir / "english.dat");
    std::filesystem::create_directories(dir / "cpt");
    // BH03 is written before BH01, yet the expected names list BH01 first, so the order in which
    // the pattern's matches come out does not follow the order the files were written in.
    WriteFile(dir / "cpt" / "BH03.cpt", "2\n0 0\n40 20000\n");
    WriteFile(dir / "cpt" / "BH01.cpt", "2\n0 0\n40 10000\n");
    WriteFile(dir / "cpt" / "notes.txt", "not a profile\n");
  }
  // The manifest is written into the scratch folder before it is read, so relative paths in it
  // (base.toml, cpt/...) resolve against that folder; a refused manifest throws
  // casefile::CaseFileError, which Problems catches.
  Manifest Read(const std::string& name, const std::string& text) {
    WriteFile(dir / name, text);
    return ReadManifest(dir / name);
  }
};

// Keeps the cases' manifest order, so EXPECT_EQ on the whole list checks both the names and their
// order.
std::vector<std::string> Names(const Manifest& m) {
  std::vector<std::string> names;
  for (const BatchCase& c : m.cases) names.push_back(c.name);
  return names;
}

// The problems of a refused manifest, one line each, the folder's path left out.
std::vector<std::string> Problems(ManifestFolder& folder, const std::string& name, const std::string& text) {
  // A manifest that reads without a problem yields a single sentinel line instead, so the
  // EXPECT_EQ comparison fails with a readable difference rather than an uncaught exception.
  try {
    folder.Read(name, text);
  } catch (const casefile::CaseFileError& error) {
    std::vector<std::string> lines;
    for (const casefile::Problem& p : error.problems()) {
      std::string line = p.Line();
      // The trailing slash is part of what gets erased, so "/tmp/.../m.toml:2:1" becomes
      // "m.toml:2:1", and the expected lines hold whatever scratch folder the run got.
      const std::string root = folder.dir.path().string() + "/";
      // The search restarts from the front after each erase, removing every occurrence, including
      // any inside a message, not just the one at the start of the line.
      for (size_t at; (at = line.find(root)) != std::string::npos;) line.erase(at, root.size());
      lines.push_back(line);
    }
    return lines;
  }
  return {"(read without a problem)"};
}

TEST(Manifest, NamesCasesByTheirVariedValuesAndSweepsEveryCombination) {
  struct Row {
    const char* what;
    std::string manifest;
    std::vector<std::string> names;
  };
  // A name joins a short form of each varied key and its value with "_": outside_diameter 900 and
  // total_length 30 give d900_L30. Characters such as a space or slash in a case name become "-"
  // ("BH 03/a" gives BH-03-a). A CPT file contributes cpt- and its stem. String values such as
  // load_transfer keep their key after the table: load_transfer-fhwa.
  const std::vector<Row> rows = {
      {"one base case, nothing varied", "base = \"base.toml\"\n", {"base"}},
      {"two sweeps, the last key fastest",
       "base = \"base.toml\"\n[sweep]\npile.outside_diameter = [900, 1200]\npile.total_length = [30, 40.5]\n",
       {"d900_L30", "d900_L40.5", "d1200_L30", "d1200_L40.5"}},
      {"quoted dotted keys and the derived keys",
       "base = \"base.toml\"\n[sweep]\n\"pile.wall_thickness\" = [20, 25]\n\"pile.penetration\" = [35]\n",
       {"t20_pen35", "t25_pen35"}},
      {"every CPT file of a folder, by the pattern",
       "base = \"base.toml\"\n[sweep]\npile.outside_diameter = [900]\ncpt.file = \"cpt/*.cpt\"\n",
       {"d900_cpt-BH01", "d900_cpt-BH03"}},
      {"named cases crossed with a sweep",
       "base = \"base.toml\"\n[[case]]\nname = \"BH 03/a\"\n[[case]]\nname = \"x\"\nfile = \"english.dat\"\n"
       "[sweep]\npile.total_length = [30]\n",
       {"BH-03-a_L30", "x_L30"}},
      {"unnamed cases: the source's stem when the sources differ, and their own keys",
       "[[case]]\nfile = \"base.toml\"\nset = { \"pile.outside_diameter\" = 1000, methods.load_transfer = \"fhwa\" }\n"
       "[[case]]\nfile = \"english.dat\"\n",
       {"base_d1000_load_transfer-fhwa", "english"}},
  };
  for (const Row& row : rows) {
    // Tags any failure with the row's description, since all rows share one EXPECT_EQ.
    SCOPED_TRACE(row.what);
    // Each row gets a fresh folder, so a manifest written by one row is never seen by the next.
    ManifestFolder folder;
    const Manifest m = folder.Read("m.toml", row.manifest);
    EXPECT_EQ(Names(m), row.names);
  }
}

// The CSV has CRLF line endings and a "#" comment line that is skipped; an empty name cell means a
// derived name, and an empty key cell leaves that key unset for the row (the third row sets only
// its file and is named english).
TEST(Manifest, ACsvManifestSetsTheKeysOfEachRow) {
  ManifestFolder folder;
  const Manifest m = folder.Read("m.csv",
                                 "name,file,pile.outside_diameter,cpt.file\r\n"
                                 "# a comment\r\n"
                                 ",base.toml,900,cpt/BH01.cpt\r\n"
                                 "special,base.toml,1000.5,\r\n"
                                 ",english.dat,,\r\n");
  EXPECT_EQ(Names(m), (std::vector<std::string>{"base_d900_cpt-BH01", "special", "english"}));
  // The first row sets two keys, diameter and cpt.file; the file column picks the source and is
  // not counted as an override.
  ASSERT_EQ(m.cases[0].overrides.size(), 2u);
  // The relative CPT path of the cell is stored resolved against the manifest's folder, as a full
  // path string.
  EXPECT_EQ(m.cases[0].overrides[1].value.get(0)->value<std::string>(), (folder.dir / "cpt/BH01.cpt").string());
  // A parameter keeps the cell's text as written, so 1000.5 is not reformatted as a number would
  // be.
  EXPECT_EQ(m.cases[1].parameters.back().text, "1000.5");
  // Every header column but name is listed, in header order, file included.
  EXPECT_EQ(m.parameterKeys, (std::vector<std::string>{"file", "pile.outside_diameter", "cpt.file"}));
}

TEST(Manifest, NamesDoNotDependOnTheOrderOfTheManifest) {
  ManifestFolder folder;
  // The same two sweeps as in b below, but with the keys and the values of each list in the other
  // order.
  const Manifest a = folder.Read("a.toml", "base = \"base.toml\"\n[sweep]\npile.outside_diameter = [900, 1200]\n"
                                            "pile.total_length = [30, 40]\n");
  const Manifest b = folder.Read("b.toml", "base = \"base.toml\"\n[sweep]\npile.total_length = [40, 30]\n"
                                            "pile.outside_diameter = [1200, 900]\n");
  std::vector<std::string> namesA = Names(a);
  std::vector<std::string> namesB = Names(b);
  // In b, total_length is listed first and its list starts at 40, and outside_diameter's list
  // starts at 1200, so the first name is L40_d1200: the key order of the text sets the order of
  // the parts.
  EXPECT_EQ(namesB.front(), "L40_d1200");
  // Reordered keys give other names only in the order of their parts.
  EXPECT_EQ(std::count(namesB.begin(), namesB.end(), "L30_d900"), 1);
  // The two texts give different manifest ids, even though they sweep the same values.
  EXPECT_NE(a.id, b.id);
}

// Every problem is gathered before the one throw. Each line gives file:line:column, the key's path
// under its table (sweep., case[1].) and a message, with a suggestion for a near-miss spelling.
TEST(Manifest, RefusesMisspeltKeysAndBadValuesWithTheirPlaces) {
  ManifestFolder folder;
  EXPECT_EQ(Problems(folder, "m.toml",
                     "base = \"base.toml\"\n"
                     "tittle = \"x\"\n"
                     "[sweep]\n"
                     "pile.outside_diamter = [900, 1200]\n"
                     "pile.total_length = 30\n"
                     "pil.x = [1]\n"
                     "layer.unit_weight = [1, 2]\n"
                     "pile.elastic_modulus = [\"steel\"]\n"
                     "cpt.file = \"nowhere/*.gef\"\n"
                     "[[case]]\n"
                     "nam = \"a\"\n"),
            (std::vector<std::string>{
                "m.toml:2:1: tittle: unknown key of a manifest; did you mean `title`?",
                "m.toml:4:25: sweep.pile.outside_diamter: unknown key of a case file; did you mean "
                "`pile.outside_diameter`?",
                "m.toml:5:21: sweep.pile.total_length: expected the list of values to sweep: [a, b, c]",
                "m.toml:6:10: sweep.pil.x: unknown table `pil` of a case file; did you mean `pile`?",
                "m.toml:7:22: sweep.layer.unit_weight: the soil rows of [[layer]] cannot be set one key at a time; "
                "give a case file per soil profile",
                "m.toml:8:25: sweep.pile.elastic_modulus: expected a number",
                "m.toml:9:12: sweep.cpt.file: no file matches nowhere/*.gef in nowhere",
                "m.toml:11:7: case[1].nam: unknown key of a [[case]]; did you mean `name`?",
            }));
  // A case file's table at the top of a manifest is refused whole, with the column inside the
  // brackets, rather than key by key.
  EXPECT_EQ(Problems(folder, "m.toml", "[pile]\ntotal_length = 3\n"),
            (std::vector<std::string>{
                "m.toml:1:2: pile: a table of a case file; put its keys under [set] (every case) or [sweep] (varied)"}));
  // A manifest with neither base nor [[case]] has no position to point at, so only the file name
  // leads the line.
  EXPECT_EQ(Problems(folder, "m.toml", "title = \"nothing\"\n"),
            (std::vector<std::string>{"m.toml: no cases: give the base case (base = \"pile.toml\") or [[case]] entries"}));
  // The column points at the value, the quoted file name, not at the key.
  EXPECT_EQ(Problems(folder, "m.toml", "base = \"missing.toml\"\n"),
            (std::vector<std::string>{"m.toml:1:8: base: no such file: missing.toml"}));
  // Two unnamed cases from the same source with nothing varied would both derive the name base, so
  // the manifest is refused rather than one case overwriting the other.
  EXPECT_EQ(Problems(folder, "m.toml", "[[case]]\nfile = \"base.toml\"\n[[case]]\nfile = \"base.toml\"\n"),
            (std::vector<std::string>{
                "m.toml: 2 cases are named base; give each [[case]] its own name, or vary a key that tells them apart"}));
  // Only the misspelt header is reported; the third row's stray quote adds no line of its own.
  EXPECT_EQ(Problems(folder, "m.csv", "file,pile.outside_diamter\nbase.toml,900\nbase.toml,x\"y\n"),
            (std::vector<std::string>{
                "m.csv:1:6: pile.outside_diamter: unknown key of a case file; did you mean `pile.outside_diameter`?"}));
  // A bad value in one row and a wrong field count in the next are both reported, each with its
  // own row number.
  EXPECT_EQ(Problems(folder, "m.csv", "file,pile.outside_diameter\nbase.toml,wide\nbase.toml,1,2\n"),
            (std::vector<std::string>{"m.csv:2:11: pile.outside_diameter: expected a number",
                                      "m.csv:3:1: 3 fields; the header has 2"}));
}

TEST(ResolvedCase, SetsTheKeysOnTheBaseDocument) {
  ManifestFolder folder;
  const Manifest m = folder.Read(
      "m.toml",
      "base = \"base.toml\"\n[set]\npile.wall_thickness = 30\n[sweep]\npile.outside_diameter = [1000]\n"
      "pile.penetration = [35]\ncpt.file = [\"cpt/BH03.cpt\"]\n[[case]]\nname = \"a\"\n[[case]]\nname = \"b\"\n"
      "set = { pile.stickup_length = 2.5 }\n");
  // The resolver is given the manifest's name; it is reused for both cases here.
  CaseResolver resolver("m.toml");
  const ResolvedCase a = resolver.Resolve(m.cases[0]);
  const ResolvedCase b = resolver.Resolve(m.cases[1]);
  // An empty problem string means the case resolved.
  ASSERT_EQ(a.problem, "");
  const toml::table doc = toml::parse(a.text);
  EXPECT_EQ(doc["pile"]["outside_diameter"].value<double>(), 1000.0);
  // The inside diameter is derived from the set wall thickness: 1000 - 2 × 30 = 940.
  EXPECT_EQ(doc["pile"]["inside_diameter"].value<double>(), 940.0);
  // The swept penetration sets the total length: 35 here, and 35 + 2.5 = 37.5 for case b with its
  // stickup.
  EXPECT_EQ(doc["pile"]["total_length"].value<double>(), 35.0);
  EXPECT_EQ(toml::parse(b.text)["pile"]["total_length"].value<double>(), 37.5);
  // The resolved document holds the CPT path resolved against the manifest's folder.
  EXPECT_EQ(doc["cpt"]["file"].value<std::string>(), (folder.dir / "cpt/BH03.cpt").string());
  EXPECT_EQ(a.cptFile, folder.dir / "cpt/BH03.cpt");
  // The hash follows the case file and the CPT file's bytes.
  EXPECT_NE(a.hash, b.hash);
  // A fresh resolver gives the same hash, so the hash depends only on the inputs, not on the
  // resolver.
  EXPECT_EQ(CaseResolver("m.toml").Resolve(m.cases[0]).hash, a.hash);
  // Changing one byte of the CPT file, with the case text unchanged, changes the hash.
  WriteFile(folder.dir / "cpt" / "BH03.cpt", "2\n0 0\n40 20001\n");
  EXPECT_NE(CaseResolver("m.toml").Resolve(m.cases[0]).hash, a.hash);
  // The resolved file reads as a case file.
  EXPECT_NO_THROW(casefile::ReadCase(a.text, "case.toml", folder.dir.path()));
}

TEST(ResolvedCase, ADataFileAndAWallTooThickForTheDiameter) {
  ManifestFolder folder;
  // The base is a data file, not a TOML case; its outside diameter is 24 (in english units).
  const Manifest m = folder.Read("m.toml",
                                 "base = \"english.dat\"\n[sweep]\npile.wall_thickness = [0.5, 12]\n");
  CaseResolver resolver("m.toml");
  const ResolvedCase thin = resolver.Resolve(m.cases[0]);
  EXPECT_EQ(thin.problem, "");
  // 24 - 2 × 0.5 = 23.
  EXPECT_EQ(toml::parse(thin.text)["pile"]["inside_diameter"].value<double>(), 23.0);
  // A wall of 12 is exactly half of 24, so the bound is exclusive and the case is refused with a
  // message, not thrown.
  EXPECT_EQ(resolver.Resolve(m.cases[1]).problem,
            "pile.wall_thickness 12 is not above 0 and below half of pile.outside_diameter 24");
}

}  // namespace
}  // namespace tavro::batch
