// The names of the design methods outside the fixed-column report: a short
// key for files and scripts, and the name a designer reads.
#pragma once

namespace tavro {

// `flag` is the method's number in the input (1 FHWA ... 9 UWA).
const char* MethodKey(int flag);   // "fhwa", "usace", "lambda", "api", "user", "ngi", "icp", "fugro", "uwa"
const char* MethodName(int flag);  // "FHWA", "USACE", "Revised Lambda", "API RP 2A", ...

}  // namespace tavro
