// The summary page of a batch (the chart module's charts come with the
// results writers).
#include <sstream>

#include "batch/Summary.h"

namespace tavro::batch {
namespace {

std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string SummaryPage(const Summary& summary) {
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" << Escape(summary.title)
       << "</title></head><body>\n<h1>" << Escape(summary.title) << "</h1>\n<table>\n<tr><th>case</th><th>status</th>";
  for (const std::string& key : summary.parameterKeys) page << "<th>" << Escape(key) << "</th>";
  page << "</tr>\n";
  for (const CaseRow& row : summary.rows) {
    page << "<tr><td><a href=\"" << Escape(row.folder) << "/case.out\">" << Escape(row.name) << "</a></td><td>"
         << Escape(row.status) << "</td>";
    for (const Parameter& p : row.parameters) page << "<td>" << Escape(p.text) << "</td>";
    page << "</tr>\n";
  }
  page << "</table>\n</body></html>\n";
  return page.str();
}

}  // namespace tavro::batch
