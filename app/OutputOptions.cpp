// The options that choose the results files of a run beside its report and
// plot file: the JSON document and the HTML page by default, the CSV tables
// and the standalone charts on request.
#include <string>
#include <vector>

#include "Commands.h"

namespace tavro::app {

void AddOutputOptions(CLI::App& app, results::OutputRequest& request) {
  // CLI11 runs these callbacks in the order the options are added, whatever
  // their order on the command line: first the list, then the named files
  // (which add their output), then the --no- flags (which take one away).
  app.add_option_function<std::vector<std::string>>(
         "--outputs",
         [&request](const std::vector<std::string>& kinds) {
           request.json = request.html = request.csv = request.svg = false;
           for (const std::string& kind : kinds) {
             if (kind == "json") request.json = true;
             if (kind == "html") request.html = true;
             if (kind == "csv") request.csv = true;
             if (kind == "svg") request.svg = true;
           }
         },
         "the results files to write beside INPUT, a comma-separated list of json, html, csv, svg, or none "
         "(default: json,html)")
      ->delimiter(',')
      ->check(CLI::IsMember({"json", "html", "csv", "svg", "none"}))
      ->type_name("LIST");
  CLI::Option* json = app.add_option_function<std::string>(
                            "--json",
                            [&request](const std::string& file) {
                              request.json = true;
                              request.jsonFile = file;
                            },
                            "the JSON results document (default: INPUT with .json)")
                          ->type_name("FILE");
  CLI::Option* html = app.add_option_function<std::string>(
                            "--html",
                            [&request](const std::string& file) {
                              request.html = true;
                              request.htmlFile = file;
                            },
                            "the HTML report with the charts (default: INPUT with .html)")
                          ->type_name("FILE");
  app.add_option_function<std::string>(
         "--csv",
         [&request](const std::string& dir) {
           request.csv = true;
           request.csvDir = dir;
         },
         "also write the results as CSV tables into the folder DIR")
      ->type_name("DIR");
  app.add_option_function<std::string>(
         "--svg",
         [&request](const std::string& dir) {
           request.svg = true;
           request.svgDir = dir;
         },
         "also write every chart as a standalone .svg file into the folder DIR")
      ->type_name("DIR");
  app.add_flag_callback("--no-json", [&request] { request.json = false; }, "write no JSON document")->excludes(json);
  app.add_flag_callback("--no-html", [&request] { request.html = false; }, "write no HTML report")->excludes(html);
}

}  // namespace tavro::app
