// The files of the studio's folder: the list of its cases and CPT files, a
// case opened as JSON, a case saved through the case-file writer (the one
// `tavro convert` writes with), and the results files of the current case
// rendered for download.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "casefile/CaseConvert.h"
#include "casefile/CaseJson.h"
#include "results/OutputFiles.h"
#include "studio/StudioHandlers.h"
#include "studio/StudioJson.h"
#include "studio/StudioSafety.h"
#include "tavro/Analysis.h"

namespace tavro::studio {
namespace {

// The most files listed, and the deepest folder looked into.
constexpr size_t kMaxListed = 2000;
// Depth counts from 0 for the entries directly in the folder, so a folder at depth 5 is still
// entered and its files at depth 6 are listed, but a folder at depth 6 is not entered.
constexpr int kMaxListDepth = 6;
// The largest case file opened.
constexpr std::uintmax_t kMaxCaseFileBytes = 4u << 20;

// Folds letters byte by byte, so .TOML or .Gef match in lower case; the cast to unsigned char
// keeps bytes above 0x7f valid for std::tolower.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string QueryValue(const Request& request, const char* name) {
  const auto found = request.query.find(name);
  return found == request.query.end() ? std::string() : found->second;
}

Response JsonResponse(const Json& json, int status = 200) {
  return {status, "application/json", json.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace

// Walks the folder once, skipping folders it may not read. Every std::error_code out parameter
// shares one variable, and the loop ends as soon as the iterator or a file check sets it, so the
// lists hold what was read up to then. Both lists are sorted by relative path before they are
// answered.
Response FilesResponse(const StudioOptions& options) {
  Json cases = Json::array();
  Json cpt = Json::array();
  std::error_code error;
  const auto root = std::filesystem::weakly_canonical(options.folder, error);
  std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, error);
  size_t listed = 0;
  for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::filesystem::path& path = it->path();
    const std::string name = path.filename().string();
    // A name starting with a dot is never listed, and a folder so named is not descended into.
    if (!name.empty() && name[0] == '.') {
      if (it->is_directory(error)) it.disable_recursion_pending();
      continue;
    }
    if (it.depth() >= kMaxListDepth) it.disable_recursion_pending();
    // Only regular files that InsideFolder places under the root are listed; folders themselves
    // never are.
    if (!it->is_regular_file(error) || !InsideFolder(root, path)) continue;
    const std::string extension = Lower(path.extension().string());
    // Paths are relative to the root with forward slashes: root/piles/a.toml is listed as
    // piles/a.toml.
    const std::string relative = path.lexically_relative(root).generic_string();
    if (extension == ".toml") cases.push_back(relative);
    if (extension == ".cpt" || extension == ".gef" || extension == ".ags") cpt.push_back(relative);
    // Every regular file that gets this far counts toward kMaxListed, whatever its extension, so
    // 2000 files of other kinds end the listing as surely as 2000 cases.
    if (++listed >= kMaxListed) break;
  }
  std::sort(cases.begin(), cases.end());
  std::sort(cpt.begin(), cpt.end());
  return JsonResponse({{"folder", root.filename().string()}, {"start", options.startCase},
                       {"cases", std::move(cases)}, {"cpt", std::move(cpt)}});
}

// The name is confined to the folder with the toml extension first, and the size is checked before
// anything is read, so at most 4 MiB (4194304 bytes) is read. A missing name or a folder fails
// file_size or the regular-file check and gets 404.
Response OpenResponse(const Request& request, const StudioOptions& options) {
  const std::string name = QueryValue(request, "name");
  const Confinement confined = ConfineName(options.folder, name, "toml");
  if (!confined.file) return ErrorResponse(400, confined.problem);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(confined.file->path, error);
  if (error || !std::filesystem::is_regular_file(confined.file->path, error)) {
    return ErrorResponse(404, name + " is not a file of the studio's folder");
  }
  if (size > kMaxCaseFileBytes) return ErrorResponse(413, name + " is larger than a case file is");
  std::ifstream file(confined.file->path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  try {
    // A case the case-file reader refuses is answered with 422 and its problems rather than
    // thrown, so each problem keeps its key for the page.
    return JsonResponse({{"name", name}, {"case", casefile::CaseJsonOf(text.str(), name)}});
  } catch (const casefile::CaseFileError& refused) {
    return JsonResponse({{"error", name + " cannot be opened"}, {"problems", ProblemsJson(refused.problems())}}, 422);
  }
}

// The name is confined and the overwrite check made before the case is read, so an existing file
// is reported with 409 and "exists": true even when the case also has problems.
Response SaveResponse(const Request& request, const StudioOptions& options) {
  const Json body = ParseBody(request.body);
  const std::string name = TextMember(body, "name");
  const Confinement confined = ConfineName(options.folder, name, "toml");
  if (!confined.file) return ErrorResponse(400, confined.problem);
  // Only a JSON true overwrites; a missing member, false or a non-boolean such as "yes" all count
  // as no.
  const bool overwrite = body.contains("overwrite") && body["overwrite"].is_boolean() && body["overwrite"].get<bool>();
  std::error_code error;
  if (!overwrite && std::filesystem::exists(confined.file->path, error)) {
    return JsonResponse({{"error", name + " exists already"}, {"exists", true}}, 409);
  }
  const auto caseJson = body.find("case");
  if (caseJson == body.end()) throw std::invalid_argument("the request holds no case");
  const ReadOutcome outcome = ReadStudioCase(*caseJson, name, options);
  if (!outcome.read) {
    return JsonResponse({{"error", name + " is not saved: the case has problems"},
                         {"problems", ProblemsJson(outcome.problems)}}, 422);
  }
  std::string text;
  try {
    // A profile the case names by file stays named; one held inline (an
    // import) is written inline.
    const casefile::Case& read = *outcome.read;
    text = read.cptSource.file.empty() && !read.cpt.points.empty() ? casefile::FormatCase(read.input, read.cpt)
                                                                    : casefile::FormatCase(read.input, read.cptSource.file);
  } catch (const casefile::CaseFileError& refused) {
    return JsonResponse({{"error", name + " is not saved"}, {"problems", ProblemsJson(refused.problems())}}, 422);
  }
  // A new folder of the studio's folder is made for it (the name is confined).
  std::filesystem::create_directories(confined.file->path.parent_path(), error);
  // The outcome of create_directories is not looked at; a folder that could not be made shows up
  // here as a failed write and 500.
  if (!casefile::WriteWhole(confined.file->path, text)) return ErrorResponse(500, name + " cannot be written");
  return JsonResponse({{"saved", name}});
}

Response OutputsResponse(const Request& request, const StudioOptions& options) {
  const Json body = ParseBody(request.body);
  const auto caseJson = body.find("case");
  if (caseJson == body.end()) throw std::invalid_argument("the request holds no case");
  const std::string name = TextMember(body, "name");
  const ReadOutcome outcome = ReadStudioCase(*caseJson, name, options);
  if (!outcome.read) {
    return JsonResponse({{"error", "the case has problems"}, {"problems", ProblemsJson(outcome.problems)}}, 422);
  }
  RunOptions run;
  run.inputFile = outcome.file.filename().string();
  const Results results = Analyze(outcome.read->input, outcome.read->cpt, run);
  results::OutputRequest wanted;
  wanted.csv = true;
  Json files = Json::array();
  const std::filesystem::path base = outcome.file.parent_path();
  for (const results::OutputFile& file : results::RenderRunOutputs(results, wanted, outcome.file)) {
    files.push_back({{"name", file.path.lexically_relative(base).generic_string()}, {"contents", file.contents}});
  }
  std::filesystem::path dataName = outcome.file.filename();
  dataName.replace_extension(".dat");
  files.push_back({{"name", dataName.string()}, {"contents", FormatInputData(outcome.read->input)}});
  std::filesystem::path reportName = outcome.file.filename();
  reportName.replace_extension(".out");
  files.push_back({{"name", reportName.string()}, {"contents", ReportText(results)}});
  return JsonResponse({{"files", std::move(files)}});
}

}  // namespace tavro::studio
