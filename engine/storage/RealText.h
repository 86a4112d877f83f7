// Real numbers as the store writes them: the shortest text that reads back as the
// same double, fixed or with an exponent (whichever is shorter, fixed on a tie),
// and the strict reading of such text (no blanks, no '+', no hex, the whole string).
// Written with the C library alone, so that every build of the game, whatever its
// C++ library, writes and reads the same text.
#pragma once

#include <string>

namespace engine {

std::string realToText(double value);
// False, with *out untouched, for text that is not exactly one real number or is
// out of the double's range.
bool textToReal(const std::string& text, double* out);

}  // namespace engine
