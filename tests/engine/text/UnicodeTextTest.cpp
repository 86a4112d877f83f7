#include <gtest/gtest.h>

#include "engine/text/UnicodeText.h"

using namespace engine::unicode;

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
