/*
 * Decides which results files a run produces and where, renders them all in memory, then writes
 * them one by one. `RenderRunOutputs` resolves each path to an absolute one and fills in the
 * contents. `WriteRunOutputs` passes each file to `WriteWhole` and records it as written or as an
 * error. A failure on one file does not stop the files after it.
 */
#include "results/OutputFiles.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "results/CsvResults.h"
#include "results/HtmlReport.h"
#include "results/JsonResults.h"
#include "results/ResultCharts.h"
#include "results/SoilColumn.h"
#include "results/SvgChart.h"

namespace tavro::results {
namespace {

namespace fs = std::filesystem;

// If `fs::absolute` fails, its error is ignored and the given path is used. Normalising removes
// "." and ".." parts.
fs::path Absolute(const fs::path& path) {
  std::error_code ignored;
  fs::path absolute = fs::absolute(path, ignored);
  return (absolute.empty() ? path : absolute).lexically_normal();
}

// "/data/pile.in" with ".json" gives "/data/pile.json"; with "-csv" it gives the folder
// "/data/pile-csv".
fs::path Beside(const fs::path& input, const std::string& suffix) {
  fs::path path = input;
  path.replace_filename(input.stem().string() + suffix);
  return path;
}

}  // namespace

std::vector<OutputFile> RenderRunOutputs(const Results& results, const OutputRequest& request,
                                         const fs::path& inputFile) {
  const fs::path input = Absolute(inputFile);
  std::vector<OutputFile> files;
  if (request.json) {
    files.push_back({request.jsonFile.empty() ? Beside(input, ".json") : Absolute(request.jsonFile),
                     ResultsJsonText(results)});
  }
  if (request.html) {
    files.push_back({request.htmlFile.empty() ? Beside(input, ".html") : Absolute(request.htmlFile), HtmlReport(results)});
  }
  if (request.csv) {
    const fs::path dir = request.csvDir.empty() ? Beside(input, "-csv") : Absolute(request.csvDir);
    for (CsvTable& table : ResultsCsv(results)) files.push_back({dir / table.fileName, std::move(table.text)});
  }
  // SVG charts are written only for a completed run. The JSON, HTML and CSV are rendered whatever
  // the status.
  if (request.svg && results.status == RunStatus::kCompleted) {
    const fs::path dir = request.svgDir.empty() ? Beside(input, "-svg") : Absolute(request.svgDir);
    // The XML declaration is prepended here to the soil column's markup.
    files.push_back({dir / "soil-column.svg", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + SoilColumnSvg(results)});
    for (const Chart& chart : ResultCharts(results)) files.push_back({dir / (chart.id + ".svg"), ChartFile(chart)});
  }
  return files;
}

std::string WriteWhole(const fs::path& path, const std::string& contents) {
  // The process id and this counter give each temporary name its own suffix, so concurrent calls
  // in one process never share a temporary file.
  static std::atomic<unsigned> counter{0};
  std::error_code error;
  const fs::path parent = path.parent_path();
  // The missing parent folder is created, including any missing folders above it.
  if (!parent.empty() && !fs::is_directory(parent, error)) {
    fs::create_directories(parent, error);
    if (error) return "cannot create the folder " + parent.string() + ": " + error.message();
  }
  if (fs::is_directory(path, error)) return path.string() + " is a folder";
  // The temporary file sits in the target's own folder, so the rename stays on one file system.
  // Its name starts with a dot.
  const fs::path temporary =
      path.parent_path() / fmt::format(".{}.tmp-{}-{}", path.filename().string(), getpid(), counter++);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::strerror(errno);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Flushing before the check makes buffered write errors show up while the temporary can still
    // be removed.
    out.flush();
    if (!out) {
      const std::string reason = std::strerror(errno);
      out.close();
      fs::remove(temporary, error);
      return reason;
    }
  }
  // `std::filesystem::rename` replaces an existing file at `path`, so readers see either the old
  // contents or the new ones.
  fs::rename(temporary, path, error);
  if (error) {
    const std::string reason = error.message();
    fs::remove(temporary, error);
    return reason;
  }
  return {};
}

// The files are rendered in full before the first one is written.
OutputOutcome WriteRunOutputs(const Results& results, const OutputRequest& request, const fs::path& inputFile) {
  OutputOutcome outcome;
  for (const OutputFile& file : RenderRunOutputs(results, request, inputFile)) {
    const std::string error = WriteWhole(file.path, file.contents);
    if (error.empty()) {
      outcome.written.push_back(file.path);
    } else {
      outcome.errors.push_back("cannot write " + file.path.string() + ": " + error);
    }
  }
  return outcome;
}

}  // namespace tavro::results
