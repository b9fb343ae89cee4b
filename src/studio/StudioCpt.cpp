// A CPT chosen on the user's disk and sent to the studio: a contractor's
// GEF or AGS4 file imported by the importer of `tavro cpt import` (its
// tests listed first, where it holds several), or the engine's own CPT
// profile file read as the engine reads it. The page puts the profile into
// the case inline ([cpt] depth and cone_resistance).
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "cptimport/CptImport.h"
#include "studio/StudioHandlers.h"
#include "studio/StudioJson.h"
#include "tavro/Analysis.h"
#include "tavro/Input.h"

namespace tavro::studio {
namespace {

std::string QueryValue(const Request& request, const char* name) {
  const auto found = request.query.find(name);
  return found == request.query.end() ? std::string() : found->second;
}

// The uploaded file's name, without any folder: it names the file in the
// importer's messages.
std::string UploadName(const Request& request) {
  std::string name = std::filesystem::path(QueryValue(request, "name")).filename().string();
  for (char& c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\') c = '_';
  }
  if (name.empty() || name == "." || name == "..") throw std::invalid_argument("the uploaded file needs its name");
  if (name.size() > 200) name.resize(200);
  return name;
}

std::string Extension(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// The upload in a folder of its own, removed when done: the importer reads
// a file.
class UploadedFile {
 public:
  UploadedFile(const std::string& name, const std::string& contents) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-studio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("the upload cannot be kept for the import");
    folder_ = pattern;
    path_ = folder_ / name;
    std::ofstream file(path_, std::ios::binary);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!file) throw std::runtime_error("the upload cannot be kept for the import");
  }
  ~UploadedFile() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  UploadedFile(const UploadedFile&) = delete;
  UploadedFile& operator=(const UploadedFile&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

Response JsonResponse(const Json& json, int status = 200) {
  return {status, "application/json", json.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace

Response CptListResponse(const Request& request, const StudioOptions&) {
  const std::string name = UploadName(request);
  if (Extension(name) == ".cpt") return JsonResponse({{"format", "profile"}, {"tests", Json::array()}});
  UploadedFile upload(name, request.body);
  try {
    const CptListing listing = ListCptFile(upload.path());
    Json tests = Json::array();
    for (const CptTestSummary& test : listing.tests) {
      tests.push_back({{"location", test.location}, {"test", test.test}, {"readings", test.readingCount},
                       {"top", test.topDepth}, {"bottom", test.bottomDepth}});
    }
    return JsonResponse({{"format", listing.format}, {"tests", std::move(tests)}});
  } catch (const CptImportError& error) {
    return ErrorResponse(422, error.what());
  }
}

Response CptImportResponse(const Request& request, const StudioOptions&) {
  const std::string name = UploadName(request);
  const std::string units = QueryValue(request, "units");
  if (units != "si" && units != "english") throw std::invalid_argument("units must be si or english");
  const int unitSystem = units == "si" ? kSi : kEnglish;
  Json depth = Json::array();
  Json cone = Json::array();
  Json notes = Json::array();
  std::string summary;
  if (Extension(name) == ".cpt") {
    try {
      const CptProfile profile = ReadCptProfileData(request.body, name);
      for (const CptPoint& point : profile.points) {
        depth.push_back(point.depth);
        cone.push_back(point.coneResistance);
      }
    } catch (const InputError& error) {
      return ErrorResponse(422, error.what());
    }
    summary = name + ": " + std::to_string(depth.size()) + " points";
  } else {
    UploadedFile upload(name, request.body);
    try {
      const ImportedCpt imported =
          ImportCptFile(upload.path(), CptSelection{QueryValue(request, "location"), QueryValue(request, "test")}, unitSystem);
      for (const ProfilePoint& point : imported.points) {
        depth.push_back(point.depth);
        cone.push_back(point.qc);
      }
      for (const std::string& note : imported.notes) notes.push_back(note);
      summary = ImportSummary(imported);
    } catch (const CptImportError& error) {
      std::string text = error.what();
      // The importer names the file by its path; the user knows it by its name.
      const std::string folder = upload.path().parent_path().string() + "/";
      for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder)) text.erase(at, folder.size());
      return ErrorResponse(422, text);
    }
  }
  return JsonResponse({{"summary", summary}, {"notes", std::move(notes)}, {"depth", std::move(depth)},
                       {"cone_resistance", std::move(cone)}});
}

}  // namespace tavro::studio
