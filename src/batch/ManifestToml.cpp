// The TOML form of the manifest: a base case, keys set for every case,
// swept keys (every combination), and [[case]] entries.
#include <fnmatch.h>

#include <algorithm>

#include "batch/Manifest.h"
#include "casefile/CaseKeys.h"

namespace tavro::batch::manifest {
namespace {

using casefile::Problem;
namespace fs = std::filesystem;

// A dotted key and its value node, which points into the root table that TomlReader holds by
// reference, so a Leaf is usable only while that table lives.
struct Leaf {
  std::string key;
  const toml::node* node;
};

// The values of a table as dotted keys ("pile.outside_diameter"), in the
// order the file gives them: `pile.outside_diameter = 1`, a quoted
// "pile.outside_diameter" and a [set.pile] table all give the same key.
void Flatten(const toml::table& table, const std::string& prefix, std::vector<Leaf>& leaves) {
  // Nested tables are walked recursively, and their names are joined with dots. Anything else,
  // arrays of tables included, is kept whole as one leaf. For example, [set.pile] with
  // outside_diameter = 1 gives the leaf "pile.outside_diameter".
  for (auto&& [name, node] : table) {
    const std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
    if (const toml::table* inner = node.as_table()) {
      Flatten(*inner, key, leaves);
    } else {
      leaves.push_back({key, &node});
    }
  }
}

std::vector<Leaf> Leaves(const toml::table& table) {
  std::vector<Leaf> leaves;
  Flatten(table, "", leaves);
  // The table walk gives no promise of file order, so leaves are re-sorted by the line and column
  // where each value begins. stable_sort keeps the walk order for equal positions.
  std::stable_sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) {
    const auto& pa = a.node->source().begin;
    const auto& pb = b.node->source().begin;
    return std::pair{pa.line, pa.column} < std::pair{pb.line, pb.column};
  });
  return leaves;
}

// One swept key and its values.
struct Sweep {
  std::string key;
  std::vector<Override> values;
};

// Problems are collected in problems_ instead of stopping at the first, so one run reports them
// all. They are thrown together before the cases are expanded, and again after NameCases.
class TomlReader {
 public:
  TomlReader(const fs::path& file, const toml::table& root)
      : fileName_(file.string()), directory_(fs::absolute(file).parent_path().lexically_normal()), root_(root) {}

  Manifest Read() {
    CheckRoot();
    Manifest m;
    if (const auto* title = root_["title"].as_string()) m.title = title->get();
    ReadTimeLimit(m);
    std::optional<fs::path> base;
    if (const toml::node* node = root_.get("base")) base = File(*node, "base");
    std::vector<Override> common;
    if (const toml::node* node = root_.get("set")) common = Overrides(*node, "set");
    std::vector<Sweep> sweeps;
    if (const toml::node* node = root_.get("sweep")) sweeps = Sweeps(*node);

    std::vector<CaseEntry> entries;
    // With [[case]] entries, a missing file falls back to base. Without entries, base alone is the
    // one entry. The "no cases" message is added only when nothing else failed; a bad base path
    // already reported its own problem and left base empty.
    if (const toml::node* node = root_.get("case")) {
      entries = Entries(*node, base);
    } else if (base) {
      entries.push_back({*base, std::nullopt, {}});
    } else if (problems_.empty()) {
      problems_.push_back({fileName_, 0, 0, "", "no cases: give the base case (base = \"pile.toml\") or [[case]] entries"});
    }
    if (!problems_.empty()) throw casefile::CaseFileError(problems_);

    std::vector<std::optional<std::string>> labels;
    std::vector<size_t> ownCounts;
    // Each entry is multiplied by every combination of the sweep values. For example, 2 entries
    // with sweeps of 3 and 2 values give 2×3×2 = 12 cases. With no sweeps, at is empty and Next
    // returns false at once, so each entry gives one case.
    for (const CaseEntry& entry : entries) {
      std::vector<size_t> at(sweeps.size(), 0);
      do {
        BatchCase c;
        c.source = entry.source;
        // Overrides run from common, to the entry's own, to the sweep values. Later ones win when
        // applied in order. Only entry and sweep values go into parameters, so keys set for every
        // case are not listed there.
        c.overrides = common;
        for (const Override& o : entry.overrides) {
          c.overrides.push_back(o);
          c.parameters.push_back({o.key, o.text, o.numeric, o.number});
        }
        for (size_t k = 0; k < sweeps.size(); ++k) {
          const Override& o = sweeps[k].values[at[k]];
          c.overrides.push_back(o);
          c.parameters.push_back({o.key, o.text, o.numeric, o.number});
        }
        m.cases.push_back(std::move(c));
        labels.push_back(entry.name);
        ownCounts.push_back(entry.overrides.size());
      } while (Next(at, sweeps));
    }
    NameCases(m.cases, labels, ownCounts, fileName_, problems_);
    if (!problems_.empty()) throw casefile::CaseFileError(problems_);
    return m;
  }

 private:
  struct CaseEntry {
    fs::path source;
    std::optional<std::string> name;
    std::vector<Override> overrides;
  };

  // The next combination of the sweeps, the last key varying fastest.
  static bool Next(std::vector<size_t>& at, const std::vector<Sweep>& sweeps) {
    for (size_t k = sweeps.size(); k-- > 0;) {
      if (++at[k] < sweeps[k].values.size()) return true;
      at[k] = 0;
    }
    return false;
  }

  // Records a problem at the position in the manifest where the node begins.
  void Add(const toml::node& node, const std::string& key, const std::string& text) {
    problems_.push_back({fileName_, static_cast<int>(node.source().begin.line),
                         static_cast<int>(node.source().begin.column), key, text});
  }

  // An unknown root key gets one of two hints. If it names a case-file table (for example pile),
  // the hint points to [set] and [sweep]; otherwise it gives the nearest known key or the full
  // list.
  void CheckRoot() {
    static constexpr std::string_view kKnown[] = {"base", "title", "time_limit", "set", "sweep", "case"};
    for (auto&& [name, node] : root_) {
      const std::string n(name.str());
      if (std::find(std::begin(kKnown), std::end(kKnown), n) != std::end(kKnown)) continue;
      const auto tables = casefile::CaseTables();
      std::string text = "unknown key of a manifest";
      if (std::find(tables.begin(), tables.end(), n) != tables.end()) {
        text = "a table of a case file; put its keys under [set] (every case) or [sweep] (varied)";
      } else {
        const std::string nearest = casefile::NearestName(n, kKnown);
        text += nearest.empty() ? "; the keys are base, title, time_limit, [set], [sweep], [[case]]"
                                : "; did you mean `" + nearest + "`?";
      }
      problems_.push_back({fileName_, static_cast<int>(name.source().begin.line),
                           static_cast<int>(name.source().begin.column), n, text});
    }
  }

  void ReadTimeLimit(Manifest& m) {
    const toml::node* node = root_.get("time_limit");
    if (node == nullptr) return;
    const auto seconds = node->value<double>();
    // An integer or a float is accepted. The negated comparison `!(x > 0)` also refuses NaN, as
    // well as zero and negatives.
    if (!node->is_number() || !seconds || !(*seconds > 0)) {
      Add(*node, "time_limit", "expected the seconds a case may run, above 0");
      return;
    }
    m.timeLimit = *seconds;
  }

  // Paths are resolved against the manifest's folder. On failure it records the problem and
  // returns nullopt, which callers treat as "no source".
  std::optional<fs::path> File(const toml::node& node, const std::string& key) {
    const auto* text = node.as_string();
    if (text == nullptr || text->get().empty()) {
      Add(node, key, "expected the name of a case file (.toml) or an input data file (.dat)");
      return std::nullopt;
    }
    const fs::path path = (directory_ / text->get()).lexically_normal();
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
      Add(node, key, "no such file: " + path.string());
      return std::nullopt;
    }
    return path;
  }

  // A bad key is reported and skipped while the rest are still checked, so one mistake does not
  // hide the others.
  std::vector<Override> Overrides(const toml::node& node, const std::string& where) {
    std::vector<Override> out;
    const toml::table* table = node.as_table();
    if (table == nullptr) {
      Add(node, where, "expected a table of case-file keys: { \"pile.total_length\" = 40 }");
      return out;
    }
    for (const Leaf& leaf : Leaves(*table)) {
      const std::string problem = CheckOverrideKey(leaf.key, *leaf.node);
      if (!problem.empty()) {
        Add(*leaf.node, where + "." + leaf.key, problem);
        continue;
      }
      if (leaf.key == "cpt.file" && !CptFileExists(*leaf.node, where + "." + leaf.key)) continue;
      out.push_back(MakeOverride(leaf.key, *leaf.node, directory_));
    }
    return out;
  }

  // The CPT path is checked relative to the manifest's folder, the same directory_ that
  // MakeOverride is given.
  bool CptFileExists(const toml::node& node, const std::string& key) {
    const auto* text = node.as_string();
    std::error_code error;
    if (text == nullptr || !fs::is_regular_file(directory_ / text->get(), error)) {
      Add(node, key, text == nullptr ? "expected the name of a CPT file" : "no such file: " + text->get());
      return false;
    }
    return true;
  }

  // A swept key takes one of three shapes: a non-empty array, a glob string for cpt.file only, or
  // anything else as an error. In an array, the first value that CheckOverrideKey refuses stops
  // that key, while a missing CPT file skips only that value.
  std::vector<Sweep> Sweeps(const toml::node& node) {
    std::vector<Sweep> out;
    const toml::table* table = node.as_table();
    if (table == nullptr) {
      Add(node, "sweep", "expected a table of case-file keys, each with its list of values");
      return out;
    }
    for (const Leaf& leaf : Leaves(*table)) {
      const std::string key = "sweep." + leaf.key;
      Sweep sweep{leaf.key, {}};
      if (const toml::array* values = leaf.node->as_array(); values != nullptr && !values->empty()) {
        for (const toml::node& value : *values) {
          const std::string problem = CheckOverrideKey(leaf.key, value);
          if (!problem.empty()) {
            Add(value, key, problem);
            break;
          }
          if (leaf.key == "cpt.file" && !CptFileExists(value, key)) continue;
          sweep.values.push_back(MakeOverride(leaf.key, value, directory_));
        }
      } else if (leaf.key == "cpt.file" && leaf.node->is_string()) {
        sweep.values = Glob(*leaf.node, key);
      } else {
        // The scalar is checked first, so an unknown key is reported as unknown rather than as
        // "expected a list".
        const std::string problem = CheckOverrideKey(leaf.key, *leaf.node);
        Add(*leaf.node, key,
            !problem.empty() ? problem
                             : "expected the list of values to sweep: [a, b, c]" +
                                   std::string(leaf.key == "cpt.file" ? ", or files of a folder: \"cpt/*.gef\"" : ""));
      }
      // Every path that leaves values empty has already added a problem, so Read throws before
      // expansion and never sees the dropped key.
      if (!sweep.values.empty()) out.push_back(std::move(sweep));
    }
    return out;
  }

  // Every file that a pattern ("cpt/*.gef") names, in name order.
  std::vector<Override> Glob(const toml::node& node, const std::string& key) {
    const fs::path pattern(node.as_string()->get());
    const fs::path folder = (directory_ / pattern.parent_path()).lexically_normal();
    const std::string filePattern = pattern.filename().string();
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && fnmatch(filePattern.c_str(), name.c_str(), FNM_PERIOD) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::vector<Override> out;
    for (const std::string& name : names) {
      // The path is stored relative to the manifest's folder with forward slashes, so MakeOverride
      // resolves it with directory_ as for a listed file.
      out.push_back(MakeOverride("cpt.file", toml::value<std::string>((pattern.parent_path() / name).generic_string()),
                                 directory_));
    }
    if (out.empty()) Add(node, key, "no file matches " + pattern.string() + " in " + folder.string());
    return out;
  }

  std::vector<CaseEntry> Entries(const toml::node& node, const std::optional<fs::path>& base) {
    std::vector<CaseEntry> out;
    const toml::array* list = node.as_array();
    if (list == nullptr || !list->is_array_of_tables()) {
      Add(node, "case", "expected [[case]] entries");
      return out;
    }
    static constexpr std::string_view kKnown[] = {"name", "file", "set"};
    for (size_t i = 0; i < list->size(); ++i) {
      // is_array_of_tables was checked above, so as_table is not null here.
      const toml::table& entry = *list->get(i)->as_table();
      // Cases are numbered from 1 in messages, for example "case[2].set".
      const std::string where = "case[" + std::to_string(i + 1) + "]";
      CaseEntry c;
      for (auto&& [name, value] : entry) {
        if (std::find(std::begin(kKnown), std::end(kKnown), name.str()) != std::end(kKnown)) continue;
        const std::string nearest = casefile::NearestName(name.str(), kKnown);
        Add(value, where + "." + std::string(name.str()),
            "unknown key of a [[case]]" +
                (nearest.empty() ? "; the keys are name, file and set" : "; did you mean `" + nearest + "`?"));
      }
      if (const toml::node* name = entry.get("name")) {
        if (name->is_string() && !name->as_string()->get().empty()) {
          c.name = name->as_string()->get();
        } else {
          Add(*name, where + ".name", "expected the case's name as text");
        }
      }
      if (const toml::node* file = entry.get("file")) {
        if (const auto path = File(*file, where + ".file")) c.source = *path;
      } else if (base) {
        c.source = *base;
      } else {
        // The source stays empty, but the problem makes Read throw before the entry is used.
        Add(*list->get(i), where, "no file, and no base case: give file = \"pile.toml\" here or base = at the top");
      }
      if (const toml::node* set = entry.get("set")) c.overrides = Overrides(*set, where + ".set");
      out.push_back(std::move(c));
    }
    return out;
  }

  std::string fileName_;
  fs::path directory_;
  // A reference, so the parsed table must outlive the reader; ReadToml's local root does.
  const toml::table& root_;
  std::vector<Problem> problems_;
};

}  // namespace

Manifest ReadToml(const fs::path& file, const std::string& text) {
  toml::table root;
  try {
    root = toml::parse(text, file.string());
  } catch (const toml::parse_error& error) {
    // A parse failure becomes a single Problem at the parser's position, so it is reported in the
    // same form as other manifest errors.
    throw casefile::CaseFileError({Problem{file.string(), static_cast<int>(error.source().begin.line),
                                           static_cast<int>(error.source().begin.column), "",
                                           "not a valid TOML file: " + std::string(error.description())}});
  }
  return TomlReader(file, root).Read();
}

}  // namespace tavro::batch::manifest
