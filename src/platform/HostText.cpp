/*
 * Undoes the string table's reversal code point by code point; working on decoded UTF-8 keeps
 * multi-byte letters whole, and one Arabic letter is enough to reverse the entire text.
 */
#include "platform/HostText.h"

#include <algorithm>

#include "engine/text/UnicodeText.h"

namespace zq {

std::string HostText::logicalOrder(const std::string& text) {
    std::u32string codePoints = engine::unicode::decodeUtf8(text);
    bool arabic = std::any_of(codePoints.begin(), codePoints.end(),
                              [](char32_t cp) { return cp >= 0x0600 && cp <= 0x06FF; });
    if (!arabic) return text;
    std::reverse(codePoints.begin(), codePoints.end());
    return engine::unicode::encodeUtf8(codePoints);
}

}  // namespace zq
