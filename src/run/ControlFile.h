// The run-control file names.dat and the file set of one call.
#pragma once

#include <filesystem>
#include <string>

namespace tavro {

struct EngineState;

// The directory that relative file names resolve against.
std::filesystem::path WorkingDirectory(const EngineState& s);
// A file name of the control file made absolute against the working
// directory.
std::filesystem::path ResolveFileName(const EngineState& s, const std::string& name);

// Fills s.control from names.dat in the working directory. When one of the
// four file-name lines cannot be read, asks for the names on the console.
// Throws FatalInputError when names.dat is missing or its first four lines
// cannot be read, and when the console gives no answer.
void ReadControlFile(EngineState& s);
void PromptForFileNames(EngineState& s);

}  // namespace tavro
