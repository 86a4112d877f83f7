#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LanguageSamples.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/UnicodeText.h"
#include "support/LogCount.h"
#include "support/ScratchDir.h"

using engine::TextHAlignment;
using engine::TextImage;
using engine::TextRasterizer;
using engine::TextStyle;
using engine::TextVAlignment;

namespace {

struct Ink {
    // The starting values let the first inked pixel win every comparison. On a blank image they
    // stay as they are, so the bounds mean something only when any() is true; maxX alone decides
    // that, since a real column is 0 or more.
    int minX = INT32_MAX, maxX = -1, minY = INT32_MAX, maxY = -1;
    bool any() const { return maxX >= 0; }
};

// Only alpha counts, the fourth byte of each RGBA pixel. The threshold is exclusive: at 40, an
// alpha of 40 is background and 41 is ink, which leaves out the faintest edge pixels.
Ink inkOf(const TextImage& image, int threshold = 40) {
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[(size_t(y) * image.width + x) * 4 + 3] > threshold) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// Share of inked pixels (in either image) that match in both, images aligned at
// their top-left corners.
double inkAgreement(const TextImage& a, const TextImage& b) {
    int inked = 0, agree = 0;
    for (int y = 0; y < std::max(a.height, b.height); ++y)
        for (int x = 0; x < std::max(a.width, b.width); ++x) {
            // Reads 0 outside the image, so images of different sizes can be compared and solid
            // ink that only the larger one has counts as a mismatch.
            auto alpha = [&](const TextImage& i) {
                return x < i.width && y < i.height ? int(i.rgba[(size_t(y) * i.width + x) * 4 + 3])
                                                   : 0;
            };
            int pa = alpha(a), pb = alpha(b);
            // Pixels faint in both images are skipped; otherwise the shared empty background would
            // push the share towards 1 whatever the glyphs look like.
            if (pa < 40 && pb < 40) continue;
            ++inked;
            // Alphas of 255 and 180 differ by 75 and agree; 255 and 170 differ by 85 and do not.
            agree += std::abs(pa - pb) < 80;
        }
    // Two blank images give 0, so they cannot pass a test that asks for high agreement.
    return inked ? double(agree) / inked : 0;
}

// Columns inside the ink's horizontal span that hold no ink at all.
int gapColumns(const TextImage& image) {
    Ink ink = inkOf(image);
    int gaps = 0;
    // The margins left and right of the ink are not counted. For a blank image minX is above maxX,
    // the loop never runs and the answer is 0, so a result of 0 does not prove that anything was
    // drawn.
    for (int x = ink.minX; x <= ink.maxX; ++x) {
        bool inked = false;
        for (int y = 0; y < image.height && !inked; ++y)
            inked = image.rgba[(size_t(y) * image.width + x) * 4 + 3] > 40;
        gaps += !inked;
    }
    return gaps;
}

TextStyle style(float size = 32) {
    TextStyle s;
    s.fontSize = size;
    return s;
}

std::string fromCodePoints(const std::u32string& cps) { return engine::unicode::encodeUtf8(cps); }

}  // namespace

TEST(TextRasterizer, EveryLanguageOfTheGameRendersWithoutMissingGlyphs) {
    for (const auto& sample : enginetest::languageSamples()) {
        SCOPED_TRACE(sample.code);
        TextImage image = TextRasterizer::render(sample.text, style());
        EXPECT_EQ(image.missingGlyphs, 0);
        EXPECT_GT(image.width, 60);
        // A glyph count and a width say nothing about pixels, so the ink is checked as well.
        EXPECT_TRUE(inkOf(image).any());
    }
}

TEST(TextRasterizer, ACharacterNoFontHasIsDrawnAsOneBox) {
    // U+0378 is unassigned: no font has it.
    TextImage plain = TextRasterizer::render("ab", style());
    TextImage boxed = TextRasterizer::render(fromCodePoints(U"a\u0378b"), style());
    TextImage twice = TextRasterizer::render(fromCodePoints(U"a\u0378\u0378b"), style());
    EXPECT_EQ(plain.missingGlyphs, 0);
    EXPECT_EQ(boxed.missingGlyphs, 1);
    // The widths of "a" and "b" cancel out, leaving the room one box takes. If "ab" were 36 wide
    // and the boxed text 54, the box would be 18 and two of them would have to give 72.
    int box = boxed.width - plain.width;
    EXPECT_GT(box, 8) << "the box takes room";
    EXPECT_EQ(twice.width - boxed.width, box) << "one box per character";
}

TEST(TextRasterizer, ArabicInVisualOrderIsJoinedFromItsVisualNeighbours) {
    // "بيت" as the game hands it over: code points reversed. Drawn in the order
    // given, its letters must take the forms of a joined word: final teh, medial
    // yeh, initial beh, exactly as the presentation forms of those shapes draw.
    const std::string visual = enginetest::reversedCodePoints("بيت");
    // Each of these code points stands for one fixed letter shape, so the expected image does not
    // depend on the joining under test.
    const std::string forms = fromCodePoints(U"\uFE96\uFEF4\uFE91");
    TextImage joined = TextRasterizer::render(visual, style(48));
    TextImage expected = TextRasterizer::render(forms, style(48));
    EXPECT_EQ(joined.missingGlyphs, 0);
    EXPECT_NEAR(joined.width, expected.width, 2);
    EXPECT_GT(inkAgreement(joined, expected), 0.9);
    EXPECT_EQ(gapColumns(joined), 0) << "a joined word has no gap between its letters";

    // Letter by letter the same code points stand apart.
    int isolatedWidth = 0;
    // A letter rendered alone has no neighbours to join, so the sum is the width of the word in
    // isolated forms.
    for (char32_t cp : engine::unicode::decodeUtf8(visual))
        isolatedWidth +=
            TextRasterizer::render(fromCodePoints(std::u32string(1, cp)), style(48)).width;
    EXPECT_LT(joined.width, isolatedWidth - 6);
}

TEST(TextRasterizer, ArabicNextToLatinKeepsTheGivenOrder) {
    // A whole string reversed, Latin word included: the Latin letters stay as given.
    TextImage mixed = TextRasterizer::render(enginetest::reversedCodePoints("Zoo حديقة"), style());
    // Reversing the whole string turns "Zoo" into "ooZ" and puts it after the Arabic letters.
    TextImage latin = TextRasterizer::render("ooZ", style());
    EXPECT_EQ(mixed.missingGlyphs, 0);
    // "ooZ" comes last, at the right end of the image.
    Ink ink = inkOf(mixed);
    EXPECT_GT(ink.maxX, mixed.width - 6);
    // The extra 20 pixels show that the Arabic part takes up room too.
    EXPECT_GT(mixed.width, latin.width + 20);
}

TEST(TextRasterizer, ArabicWrappedIntoLinesReadsFromTheTopLine) {
    // A sentence as the game hands it over, reversed whole. Read right to left, its
    // first words belong on the top line and its last on the bottom one; each line
    // is a piece of the given (visual) string.
    const std::string sentence = "قفل الأطفال مفعّل الآن في كل الشاشات";
    TextStyle s = style(28);
    s.width = 200;
    TextImage image = TextRasterizer::render(enginetest::reversedCodePoints(sentence), s);
    ASSERT_GT(image.lines.size(), 1u);
    std::string logical;
    for (const std::string& line : image.lines) {
        EXPECT_LE(image.lineWidths[&line - image.lines.data()], int(s.width));
        logical += (logical.empty() ? "" : " ") + enginetest::reversedCodePoints(line);
    }
    EXPECT_EQ(logical, sentence) << "the lines, top to bottom, read as the sentence";
    // The top line is as full as it can be: it is the sentence's start, not a rest.
    const std::string first = enginetest::reversedCodePoints(image.lines.front());
    const std::string next = sentence.substr(0, sentence.find(' ', first.size() + 1));
    EXPECT_GT(TextRasterizer::render(enginetest::reversedCodePoints(next), style(28)).width,
              int(s.width))
        << "one word more would not have fitted on the top line";

    // A Latin sentence in the same box still fills its lines from the first word.
    s.width = 200;
    TextImage latin = TextRasterizer::render("The quick brown fox jumps over the lazy dog", s);
    ASSERT_GT(latin.lines.size(), 1u);
    EXPECT_EQ(latin.lines.front().rfind("The", 0), 0u);
}

TEST(TextRasterizer, DevanagariVowelSignIsPlacedBeforeItsConsonant) {
    // "कि": the vowel sign is written after the consonant but drawn to its left. Set
    // without the script, the image would start with the plain consonant.
    TextImage ka = TextRasterizer::render("क", style(48));
    TextImage ki = TextRasterizer::render("कि", style(48));
    // Must stop the test on failure: the loop below uses columns of the narrower image to index
    // the wider one, and a column past its width would read from the next row.
    ASSERT_GT(ki.width, ka.width);
    Ink kaInk = inkOf(ka);
    int sameColumns = 0;
    for (int x = kaInk.minX; x <= kaInk.maxX; ++x) {
        bool same = true;
        // A column is the same only if every row both images have is close in alpha; the first
        // difference ends it.
        for (int y = 0; y < std::min(ka.height, ki.height) && same; ++y) {
            int a = ka.rgba[(size_t(y) * ka.width + x) * 4 + 3];
            int b = ki.rgba[(size_t(y) * ki.width + x) * 4 + 3];
            same = std::abs(a - b) < 60;
        }
        sameColumns += same;
    }
    // With ink in columns 3 to 32, 30 in all, fewer than 15 may match. An image that began with
    // the plain consonant would match in nearly all of them.
    EXPECT_LT(sameColumns, (kaInk.maxX - kaInk.minX + 1) / 2);
}

TEST(TextRasterizer, WrapsAtSpacesAndCutsLongWordsBetweenClusters) {
    struct Case {
        const char* name;
        std::string text;
        float width;
    };
    const std::vector<Case> cases = {
        {"latin", "The quick brown fox jumps over the lazy dog", 180},
        {"hindi long word", "किसीजानवरपरटैपकरेंकिसीजानवर", 120},
        {"thai without spaces", "แตะที่สัตว์ช้างน้ำแตะที่สัตว์", 100},
        {"chinese", "点击一个动物。点击一个动物。点击一个动物。", 150},
        {"one word of 3,000 letters", "Zoo " + std::string(3000, 'o') + " end", 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle s = style(28);
        s.width = c.width;
        s.outlineWidth = 2;
        TextImage image = TextRasterizer::render(c.text, s);
        EXPECT_EQ(image.width, int(c.width));
        ASSERT_GT(image.lines.size(), 1u);
        std::string rejoined;
        for (size_t i = 0; i < image.lines.size(); ++i) {
            EXPECT_LE(image.lineWidths[i], c.width - 4) << image.lines[i];
            std::u32string line = engine::unicode::decodeUtf8(image.lines[i]);
            ASSERT_FALSE(line.empty());
            EXPECT_FALSE(engine::unicode::isCombiningMark(line.front())) << "line " << i;
            EXPECT_NE(line.front(), U'。') << "closing punctuation never starts a line";
            rejoined += image.lines[i];
        }
        std::string compact = c.text;
        std::erase(compact, ' ');
        std::erase(rejoined, ' ');
        EXPECT_EQ(rejoined, compact) << "nothing lost or doubled";
    }
    // Line feeds always break; a text without width never wraps.
    EXPECT_EQ(TextRasterizer::render("one\ntwo\n\nfour", style()).lines.size(), 4u);
    EXPECT_EQ(TextRasterizer::render(cases[0].text, style()).lines.size(), 1u);
}

TEST(TextRasterizer, AlignsLinesInsideTheBox) {
    // The flags name the edge the ink must touch; with neither set, the two margins must be equal
    // within 3 pixels.
    for (auto [align, expectLeft, expectRight] : {std::tuple{TextHAlignment::LEFT, true, false},
                                                  std::tuple{TextHAlignment::CENTER, false, false},
                                                  std::tuple{TextHAlignment::RIGHT, false, true}}) {
        TextStyle s = style();
        s.width = 400;
        s.height = 120;
        s.hAlign = align;
        s.vAlign = TextVAlignment::BOTTOM;
        TextImage image = TextRasterizer::render("Hello", s);
        ASSERT_EQ(image.width, 400);
        ASSERT_EQ(image.height, 120);
        Ink ink = inkOf(image);
        // Counts the empty columns on each side: ink ending in column 399 of 400 leaves a right
        // margin of 0.
        int left = ink.minX, right = image.width - 1 - ink.maxX;
        if (expectLeft) {
            EXPECT_LT(left, 6);
        } else if (expectRight) {
            EXPECT_LT(right, 6);
        } else {
            EXPECT_NEAR(left, right, 3);
        }
        // The box is far taller than one line, so ink that starts below its middle row can only
        // come from the vertical alignment.
        EXPECT_GT(ink.minY, 60) << "bottom aligned";
    }
}

TEST(TextRasterizer, OutlineGrowsTheImageAndDrawsAroundTheGlyphs) {
    TextStyle plain = style(40);
    // Pure red for the fill and pure blue for the outline let a pixel's colour tell which of the
    // two drew it.
    plain.color = engine::Color4B(255, 0, 0, 255);
    TextStyle outlined = plain;
    outlined.outlineWidth = 3;
    outlined.outlineColor = engine::Color4B(0, 0, 255, 255);
    TextImage a = TextRasterizer::render("Hi", plain);
    TextImage b = TextRasterizer::render("Hi", outlined);
    EXPECT_EQ(b.width, a.width + 6);
    EXPECT_EQ(b.height, a.height + 6);
    int red = 0, blue = 0;
    for (size_t i = 0; i < b.rgba.size(); i += 4) {
        // Soft edge pixels are left out, as their colour may be a mix.
        if (b.rgba[i + 3] < 250) continue;
        red += b.rgba[i] > 200 && b.rgba[i + 2] < 50;
        blue += b.rgba[i + 2] > 200 && b.rgba[i] < 50;
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    Ink inkA = inkOf(a), inkB = inkOf(b);
    // The outline adds 3 pixels on each side, 6 in all; asking for 4 allows for edges too faint to
    // count as ink.
    EXPECT_GE(inkB.maxX - inkB.minX, inkA.maxX - inkA.minX + 4);
}

TEST(TextRasterizer, BadInputGivesAnImageNotACrash) {
    // Two bytes that never occur in UTF-8, then sequences of two, three and four bytes each cut
    // short, the last by the end of the string.
    const std::string broken = "ab\xff\xfe\xc3 \xe2\x82 \xf0\x9f\x98";
    TextImage image = TextRasterizer::render(broken, style());
    EXPECT_GT(image.width, 0);
    EXPECT_EQ(TextRasterizer::render("", style()).width, 0);
    TextStyle boxed = style();
    boxed.width = 50;
    boxed.height = 20;
    // With a box set, even an empty text gives an image of exactly that size, fully blank; without
    // one the width is 0.
    TextImage empty = TextRasterizer::render("", boxed);
    EXPECT_EQ(empty.width, 50);
    EXPECT_EQ(empty.height, 20);
    EXPECT_FALSE(inkOf(empty).any());
    // Sizes beyond any texture are cut, not attempted.
    testing_support::LogCapture log;
    TextImage huge = TextRasterizer::render(std::string(20000, 'W'), style(40));
    EXPECT_EQ(huge.width, TextRasterizer::kMaxSide);
    EXPECT_EQ(enginetest::countLines(log, "TextRasterizer: text of"), 1);
}

TEST(TextRasterizer, AFontThatNoLongerOpensAtAnotherSizeDrawsNothingAndSaysSoOnce) {
    // Out of file handles, no font opens at a size not opened before: the text
    // shrinking to fit its box must not use a font that is not there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto child = [] {
        TextStyle s = style(40);
        s.width = 60;
        s.height = 30;
        s.minFontSize = 8;
        if (TextRasterizer::render("Elephant", style(40)).width <= 0) std::_Exit(2);
        rlimit none{0, 0};
        if (setrlimit(RLIMIT_NOFILE, &none) != 0) std::_Exit(3);
        static std::multiset<std::string> said;
        engine::setLogSink([](const std::string& line, void*) { said.insert(line); }, nullptr);
        TextImage image = TextRasterizer::render("Elephant giraffe", s);
        TextImage again = TextRasterizer::render("Elephant giraffe", s);
        bool drewNothing =
            std::all_of(image.rgba.begin(), image.rgba.end(), [](uint8_t b) { return b == 0; });
        bool once = std::all_of(said.begin(), said.end(),
                                [](const std::string& l) { return said.count(l) == 1; });
        std::_Exit(drewNothing && once && again.rgba == image.rgba ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "FontLibrary: cannot open");
}

TEST(FontLibrary, FindsTheGamesFontInTheAssetsFirstThenAMetricTwin) {
    auto* fonts = engine::FontLibrary::getInstance();
    EXPECT_NE(fonts->resolve("arial.ttf").path.find("LiberationSans-Regular"), std::string::npos);
    EXPECT_NE(fonts->resolve("Times New Roman.ttf").path.find("LiberationSerif-Regular"),
              std::string::npos);
    {
        testing_support::LogCapture log;
        EXPECT_NE(fonts->resolve("comic.ttf").path.find("LiberationSans-Regular"),
                  std::string::npos);
        // Resolving the same name again must not log a second line. The count of 1 also relies on
        // no earlier test in the process having asked for this name.
        fonts->resolve("comic.ttf");
        EXPECT_EQ(enginetest::countLines(log, "FontLibrary: no font comic.ttf"), 1);
    }
    // A font shipped with the assets under fonts/ wins over the system's.
    enginetest::ScratchDir assets;
    std::filesystem::create_directories(assets.file("fonts"));
    // Throws if the system font is not installed, which happens before the search paths are
    // touched.
    std::filesystem::copy_file("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
                               assets.file("fonts/shipped.ttf"));
    auto* files = engine::FileUtils::getInstance();
    // A copy, so adding a path below does not change what is restored at the end.
    auto paths = files->getSearchPaths();
    files->addSearchPath(assets.path(), true);
    EXPECT_EQ(fonts->resolve("shipped.ttf").path, assets.file("fonts/shipped.ttf"));
    TextStyle mono = style();
    mono.fontName = "shipped.ttf";
    // Narrow and wide letters come out equally wide only in a monospaced font, so this shows that
    // rendering uses the shipped file and not a proportional substitute.
    EXPECT_NEAR(TextRasterizer::render("iiii", mono).width,
                TextRasterizer::render("WWWW", mono).width, 1)
        << "a monospaced font";
    // The file utilities outlive this test, and later lookups would otherwise still search the
    // deleted directory. A failed EXPECT does not leave the function, so this line is still
    // reached.
    files->setSearchPaths(paths);
}
