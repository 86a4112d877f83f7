/*
 * Checks UTF-8 decoding against valid and malformed byte strings, and encoding on one valid text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Utf8.h"

using namespace engine::unicode;

TEST(Utf8, DecodesValidTextAndReplacesEveryBadByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Replacement goes by byte, not by sequence: the truncated \xe4\xb8 gives two U+FFFD. A valid
    // byte after a broken lead survives, as the z in the last case.
    const std::vector<Case> cases = {
        {"ascii and multibyte", "aé中😀", U"aé中😀"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xe4\xb8", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xc0\xaf", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead byte before ascii", "\xe4z", U"\uFFFDz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
    }
    EXPECT_EQ(encodeUtf8(U"aé中😀"), "aé中😀");
}
