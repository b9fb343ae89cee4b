/*
 * Turns a BatchCase into the full text of its case file and a hash of everything that decides its
 * result. SourceOf parses each source file once and caches the outcome, failures included; an
 * input data file is first converted to case-file form. Resolve copies the cached document, sets
 * the plain keys, then the keys derived from them, and writes the text with a header that lists
 * the overrides. The hash covers that text, the engine version and the bytes of any CPT file it
 * names, and each CPT file's digest is cached in cptHashes_.
 */
#include "batch/ResolvedCase.h"

#include <fstream>
#include <sstream>

#include "batch/Hash.h"
#include "casefile/CaseConvert.h"
#include "tavro/Analysis.h"

namespace tavro::batch {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits a key at its first dot; "pile.total_length" gives "pile" and "total_length".
std::pair<std::string, std::string> SplitKey(const std::string& key) {
  const size_t dot = key.find('.');
  return {key.substr(0, dot), key.substr(dot + 1)};
}

toml::table& TableOf(toml::table& document, const std::string& name) {
  if (toml::table* table = document[name].as_table()) return *table;
  // A missing table is created, and a non-table value of that name is replaced by an empty table.
  document.insert_or_assign(name, toml::table{});
  return *document[name].as_table();
}

std::optional<double> NumberAt(toml::table& document, const std::string& table, const std::string& name) {
  return document[table][name].value<double>();
}

// Sets the keys derived from others once every plain key is set.
std::string ApplyDerived(toml::table& document, const Override& o) {
  // For example, a wall thickness of 0.02 with an outside diameter of 0.5 sets inside_diameter to
  // 0.46. A penetration of 30 with a stickup of 2 sets total_length to 32, and a missing stickup
  // counts as 0. An empty result means success.
  const double value = o.number;
  if (o.key == kWallThicknessKey) {
    const auto diameter = NumberAt(document, "pile", "outside_diameter");
    if (!diameter) return "pile.wall_thickness needs pile.outside_diameter";
    if (!(value > 0) || !(2 * value < *diameter)) {
      return "pile.wall_thickness " + o.text + " is not above 0 and below half of pile.outside_diameter " +
             manifest::NumberText(*diameter);
    }
    TableOf(document, "pile").insert_or_assign("inside_diameter", *diameter - 2 * value);
  } else if (o.key == kPenetrationKey) {
    const double stickup = NumberAt(document, "pile", "stickup_length").value_or(0.0);
    if (!(value > 0)) return "pile.penetration " + o.text + " is not above 0";
    TableOf(document, "pile").insert_or_assign("total_length", value + stickup);
  }
  return {};
}

}  // namespace

const CaseResolver::Source& CaseResolver::SourceOf(const fs::path& path) {
  if (const auto found = sources_.find(path); found != sources_.end()) return found->second;
  // The cache entry is made before reading, so a failure is stored too and is reported for every
  // case using that file without reading it again.
  Source& source = sources_[path];
  const auto text = ReadBytes(path);
  if (!text) {
    source.problem = path.string() + ": cannot be opened";
    return source;
  }
  std::string caseText = *text;
  if (!casefile::IsCaseFile(path)) {
    // An input data file: its case file, then keys set as on any case file.
    try {
      caseText = casefile::FormatCase(ReadInputData(*text, path.string()));
    } catch (const InputError& error) {
      source.problem = error.what();
      return source;
    } catch (const casefile::CaseFileError& error) {
      source.problem = error.problems().front().Line();
      return source;
    }
  }
  try {
    source.document = toml::parse(caseText, path.string());
  } catch (const toml::parse_error& error) {
    source.problem = path.string() + ":" + std::to_string(error.source().begin.line) + ":" +
                     std::to_string(error.source().begin.column) +
                     ": not a valid TOML file: " + std::string(error.description());
    return source;
  }
  // A CPT file named by the source is relative to the source's folder.
  if (auto* file = source.document["cpt"]["file"].as_string()) {
    *file = (path.parent_path() / file->get()).lexically_normal().string();
  }
  return source;
}

ResolvedCase CaseResolver::Resolve(const BatchCase& c) {
  ResolvedCase resolved;
  const Source& source = SourceOf(c.source);
  if (!source.problem.empty()) {
    resolved.problem = source.problem;
    return resolved;
  }
  toml::table document = source.document;
  bool cptFileSet = false;
  // When the batch sets cpt.file, the source's location, test, depth and cone_resistance are
  // erased first. The plain-key loop below then puts back any of them that the batch sets.
  for (const Override& o : c.overrides) cptFileSet = cptFileSet || o.key == "cpt.file";
  if (cptFileSet) {
    // Another CPT file: the test named for the old one, or an inline
    // profile, goes with it unless the batch sets it too.
    if (toml::table* cpt = document["cpt"].as_table()) {
      for (const char* key : {"location", "test", "depth", "cone_resistance"}) cpt->erase(key);
    }
  }
  // Plain keys go first and derived ones after, so a derived value always uses the final outside
  // diameter and stickup, whatever the order of the overrides.
  for (const Override& o : c.overrides) {
    if (o.key == kWallThicknessKey || o.key == kPenetrationKey) continue;
    // Named copies: a lambda may not capture a structured binding in every compiler.
    const std::pair<std::string, std::string> split = SplitKey(o.key);
    const std::string& table = split.first;
    const std::string& name = split.second;
    // visit passes the concrete node type, so the inserted value keeps its TOML type (integer,
    // float, bool or string).
    o.value.get(0)->visit([&](auto&& node) { TableOf(document, table).insert_or_assign(name, node); });
  }
  for (const Override& o : c.overrides) {
    if (o.key != kWallThicknessKey && o.key != kPenetrationKey) continue;
    // The first derived key that fails ends the case; the returned case then has no text and no
    // hash.
    resolved.problem = ApplyDerived(document, o);
    if (!resolved.problem.empty()) return resolved;
  }

  std::ostringstream text;
  text << "# Case " << c.name << " of the batch " << manifestName_ << ": " << c.source.filename().string();
  for (const Override& o : c.overrides) text << "\n#   " << o.key << " = " << o.text;
  text << "\n# Run it alone with: tavro case.toml\n\n" << toml::toml_formatter(document) << "\n";
  resolved.text = text.str();

  Hasher hash;
  // The engine version is part of the hash, so a different engine gives a different hash for the
  // same text.
  hash.AddField(resolved.text).AddField(EngineVersion());
  if (const auto* file = document["cpt"]["file"].as_string()) {
    resolved.cptFile = file->get();
    // Digests are keyed by path, so each CPT file is read once per resolver. A file that cannot be
    // read hashes as "(missing)", which still gives a stable value.
    auto [at, added] = cptHashes_.try_emplace(resolved.cptFile);
    if (added) at->second = Hasher().Add(ReadBytes(resolved.cptFile).value_or("(missing)")).Hex();
    hash.AddField(at->second);
  }
  resolved.hash = hash.Hex();
  return resolved;
}

}  // namespace tavro::batch
