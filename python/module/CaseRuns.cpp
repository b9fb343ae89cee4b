/*
 * Reads a case held as JSON and analyses it, turning every failure into an Outcome instead of
 * letting it throw. RunSources shares one atomic counter among its threads, so each case runs once
 * and its outcome lands in the slot with the same index.
 */
#include "CaseRuns.h"

#include <atomic>
#include <exception>
#include <thread>

#include "casefile/CaseJson.h"

namespace tavro::python {

casefile::Case ReadSource(const CaseSource& source) {
  return casefile::ReadCaseJson(source.keys, source.fileName, source.directory);
}

Outcome RunSource(const CaseSource& source) {
  Outcome outcome;
  try {
    const casefile::Case read = ReadSource(source);
    RunOptions options;
    options.inputFile = source.fileName;
    if (!read.cptSource.file.empty()) {
      // The file the case resolved for its CPT is made absolute against the process's working
      // directory, so the results name a full path.
      options.cptFile = std::filesystem::absolute(read.cptSource.resolved).lexically_normal().string();
    }
    outcome.results = std::make_shared<Results>(Analyze(read.input, read.cpt, options));
  } catch (const casefile::CaseFileError& error) {
    outcome.problems = error.problems();
  } catch (const std::exception& error) {
    outcome.fault = error.what();
  }
  return outcome;
}

std::vector<Outcome> RunSources(const std::vector<CaseSource>& sources, int workers) {
  std::vector<Outcome> outcomes(sources.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // Each thread claims the next index with a post-increment and stops at the first index past
    // the end. Every outcome slot is written by exactly one thread, so no lock is needed.
    for (size_t k = next++; k < sources.size(); k = next++) outcomes[k] = RunSource(sources[k]);
  };
  // For example, 3 cases with 8 workers give 3 threads, and workers of 0 give 1. With no cases
  // there are 0 threads, and the loop below exits at once.
  const size_t threads = std::min(sources.size(), static_cast<size_t>(std::max(workers, 1)));
  std::vector<std::thread> pool;
  // The loop starts at 1 because the calling thread does its share in the work() call below.
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  return outcomes;
}

}  // namespace tavro::python
