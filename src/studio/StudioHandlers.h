// The handlers of the studio's requests, behind the safety rules that
// Studio::Handle applies. Each takes the request and the studio's options
// and returns the answer; a handler may throw std::exception for a request
// it cannot take, which Handle answers with 400 and the message.
#pragma once

#include "studio/StudioApi.h"

namespace tavro::studio {

Response PageResponse(const Request& request, const StudioOptions& options);
Response KeysResponse();
Response FilesResponse(const StudioOptions& options);
Response OpenResponse(const Request& request, const StudioOptions& options);
Response RunResponse(const Request& request, const StudioOptions& options);
Response SaveResponse(const Request& request, const StudioOptions& options);
Response OutputsResponse(const Request& request, const StudioOptions& options);
Response CptListResponse(const Request& request, const StudioOptions& options);
Response CptImportResponse(const Request& request, const StudioOptions& options);

// An answer of `status` whose JSON body is {"error": text}.
Response ErrorResponse(int status, const std::string& text);

}  // namespace tavro::studio
