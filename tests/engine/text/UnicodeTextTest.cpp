/*
 * Checks the text helpers against fixed inputs: byte strings go through decodeUtf8 and are
 * compared with the expected code points, and single characters or neighbouring pairs go through
 * the script and line-break functions. The functions are called directly on literals, with no
 * scene or fixture, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/text/UnicodeText.h"

using namespace engine::unicode;

TEST(UnicodeText, DecodesValidTextAndReplacesEveryBadByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // One U+FFFD stands for one rejected byte, not for a whole broken sequence: E4 B8 at the end
    // of the text gives two. Decoding resumes at the next byte, so the z after a lone E4 survives.
    // A hex escape takes in as many hex digits as follow it, so a letter from a to f straight
    // after one would change the byte.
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

TEST(UnicodeText, ClassifiesTheScriptsTheGameShows) {
    EXPECT_EQ(scriptOf(U'A'), Script::Latin);
    EXPECT_EQ(scriptOf(U'ß'), Script::Latin);
    EXPECT_EQ(scriptOf(U'ж'), Script::Cyrillic);
    EXPECT_EQ(scriptOf(U'ب'), Script::Arabic);
    EXPECT_EQ(scriptOf(U'ﻴ'), Script::Arabic);  // presentation form
    EXPECT_EQ(scriptOf(U'क'), Script::Devanagari);
    EXPECT_EQ(scriptOf(U'ก'), Script::Thai);
    EXPECT_EQ(scriptOf(U'한'), Script::Hangul);
    EXPECT_EQ(scriptOf(U'タ'), Script::Kana);
    EXPECT_EQ(scriptOf(U'動'), Script::Han);
    EXPECT_EQ(scriptOf(U' '), Script::Common);
    EXPECT_EQ(scriptOf(U'،'), Script::Common);          // Arabic comma sits between runs
    EXPECT_EQ(scriptOf(U'\u093F'), Script::Inherited);  // Devanagari vowel sign i
    EXPECT_EQ(scriptOf(U'\u0E48'), Script::Inherited);  // Thai tone mark
}

TEST(UnicodeText, LineBreaksRespectClustersAndCjkPunctuation) {
    EXPECT_TRUE(isIdeographicBreak(U'点', U'击'));
    // The arguments are the characters before and after the possible break. A full stop may not
    // start a line, and an opening bracket may not end one.
    EXPECT_FALSE(isIdeographicBreak(U'物', U'。'));
    EXPECT_FALSE(isIdeographicBreak(U'「', U'動'));
    EXPECT_FALSE(isIdeographicBreak(U'a', U'b'));
    EXPECT_TRUE(isClusterContinuation(U'क', U'\u093F'));  // vowel sign stays with its consonant
    EXPECT_TRUE(isClusterContinuation(U'\u094D', U'ष'));  // virama joins the next consonant
    EXPECT_TRUE(isClusterContinuation(U'\u0E40', U'ก'));  // Thai leading vowel
    EXPECT_FALSE(isClusterContinuation(U'a', U'b'));
}
