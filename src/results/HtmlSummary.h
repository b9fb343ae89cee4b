// The summary of a run's results as an HTML fragment: what the HTML page
// shows under its heading, before the input tables, for a page that shows
// results among other things (a notebook cell, the studio). The page writes
// its own top from the same sections.
#pragma once

#include <string>
#include <string_view>

#include "tavro/Results.h"

namespace tavro::results {

struct SummaryOptions {
  // Put before every id the fragment's markup holds and every reference to
  // one (the charts' clip paths among them), so that several fragments can
  // share one page without one chart clipping to another's frame
  // ("run-3-"); empty for none.
  std::string idPrefix;
};

// The status banner, the design check's box, the summary (the soil column,
// the cone resistance, the capacity at the pile tip by every method, the
// head movement under load, the pile), and the capacity and load-settlement
// charts with their notes, inside <div class="tavro-summary">. A run that
// did not complete gets the banner that says why, with its messages.
std::string HtmlSummary(const Results& results, const SummaryOptions& options = {});

// The page's style sheet confined to the elements under `scope` (a
// selector: ".tavro-summary"), for a fragment on a page whose own styles it
// must neither take nor change; print rules are kept, the page's own size
// and margins are not.
std::string ScopedStyle(std::string_view scope);

// The fragment's sections, without its wrapper and ids as they are, appended
// to `out`: the page's top.
void AppendSummarySections(std::string& out, const Results& results);

}  // namespace tavro::results
