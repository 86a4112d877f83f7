// UTF-8 to code points and back, for every room that moves text across a boundary
// (shaping, the Java strings, the host's texts).
#pragma once

#include <string>

namespace engine::unicode {

// Invalid or truncated sequences decode as U+FFFD, one per bad byte; nothing is
// dropped silently and nothing reads past the end.
std::u32string decodeUtf8(const std::string& text);
// Surrogates and values past U+10FFFF are written as U+FFFD.
std::string encodeUtf8(const std::u32string& text);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace engine::unicode
