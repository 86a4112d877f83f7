// The few facts about code points that setting text needs: decoding, the script
// of a character (to split runs for shaping), combining marks (never separated from
// their base) and line-break opportunities.
#pragma once

#include <string>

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

// Invalid or truncated sequences decode as U+FFFD, one per bad byte; nothing is
// dropped silently and nothing reads past the end.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);
void appendUtf8(std::string& out, char32_t cp);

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
