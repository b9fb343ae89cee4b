// Reading the text of site-investigation delivery files: numbers in the
// forms contractors write them, text in the encodings they use, and line
// lists for the importer's notes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavro {

// The lines of a file: split at LF, a CR before it dropped; a leading
// UTF-8 byte-order mark and a closing Ctrl-Z are not part of the text.
// The last line needs no line end. Line k (1-based) is element k - 1.
std::vector<std::string_view> SplitLines(std::string_view contents);

// Text with the UTF-8 byte-order mark and a closing Ctrl-Z removed.
std::string_view TextOf(std::string_view contents);

// Blanks (space, tab, CR) removed from both ends.
std::string_view TrimBlanks(std::string_view text);

// Parses a number as delivery files write it: fixed (00.01, 000040),
// exponent with E, e, D or d (-5.0000E-03, 2.0000e-002, 1.5D3), an optional
// leading + or -, blanks around it. With `decimalComma` a comma is read as
// the decimal point. Returns false for anything else and for a value that
// is not finite.
bool ParseDeliveryNumber(std::string_view text, bool decimalComma, double& value);

// The text as UTF-8 for the console and the profile's header: kept when it
// is valid UTF-8, else read as ISO-8859-1; control bytes become '?'.
std::string DisplayText(std::string_view text);

// "line 7", "lines 7, 9-12 and 30" for the notes; past `shown` runs of
// consecutive lines the rest are counted ("lines 7-9, 12 and 40 more").
std::string LineList(const std::vector<int>& lines, size_t shown = 6);

// "1 row", "3 rows".
std::string Counted(size_t count, std::string_view singular, std::string_view plural);

// A number for the notes, with `decimals` decimals.
std::string Fixed(double value, int decimals);

}  // namespace tavro
