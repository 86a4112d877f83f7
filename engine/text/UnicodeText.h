// The few facts about code points that setting text needs: the script of a
// character (to split runs for shaping), combining marks (never separated from their
// base) and line-break opportunities. Decoding is in engine/base/Utf8.h.
#pragma once

#include <string>

#include "engine/base/Utf8.h"

namespace engine::unicode {

enum class Script {
    Common,     // spaces, digits, punctuation, symbols: take the script around them
    Inherited,  // combining marks: belong to the character before
    Latin,
    Greek,
    Cyrillic,
    Arabic,
    Devanagari,
    Thai,
    Hangul,
    Kana,
    Han,
    Other,
};

Script scriptOf(char32_t cp);
// The ISO 15924 tag HarfBuzz takes ("Latn", "Arab", "Deva", ...).
const char* scriptTag(Script script);
bool isCombiningMark(char32_t cp);
// Invisible format characters (joiners, variation selectors, BOM, soft hyphen).
bool isDefaultIgnorable(char32_t cp);
bool isSpace(char32_t cp);
// True when a line may break between `before` and `after` without a space: between
// CJK characters, except before closing and after opening punctuation.
bool isIdeographicBreak(char32_t before, char32_t after);
// True when `before` + `after` must stay on one line even in a forced break inside
// a word: combining marks, viramas and joiners, Thai leading vowels.
bool isClusterContinuation(char32_t before, char32_t after);

}  // namespace engine::unicode
