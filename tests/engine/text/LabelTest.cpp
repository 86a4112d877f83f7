#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Texture2D.h"
#include "engine/text/Label.h"
#include "support/RecordingRenderer.h"
#include "support/SceneHarness.h"

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;

using LabelTest = enginetest::SceneTest;

TEST_F(LabelTest, RebuildsItsTextureOnlyWhenWhatItShowsChanges) {
    Label* label = Label::createWithSystemFont("Birds", "arial.ttf", 30);
    scene->addChild(label);
    label->getContentSize();
    ASSERT_EQ(label->getRebuildCount(), 1u);

    struct Change {
        const char* name;
        std::function<void()> apply;
        bool rebuilds;
    };
    const std::vector<Change> changes = {
        {"same text", [&] { label->setString("Birds"); }, false},
        {"node colour", [&] { label->setColor(Color3B::RED); }, false},
        {"opacity", [&] { label->setOpacity(100); }, false},
        {"position and scale",
         [&] {
             label->setPosition(50, 50);
             label->setScale(2);
         },
         false},
        {"text", [&] { label->setString("Insects"); }, true},
        {"font", [&] { label->setSystemFontName("times.ttf"); }, true},
        {"size", [&] { label->setSystemFontSize(40); }, true},
        {"width", [&] { label->setDimensions(100, 0); }, true},
        {"same width", [&] { label->setDimensions(100, 0); }, false},
        {"alignment", [&] { label->setAlignment(TextHAlignment::RIGHT); }, true},
        {"text colour", [&] { label->setTextColor(Color4B(0, 0, 0, 255)); }, true},
        {"outline", [&] { label->enableOutline(Color4B::BLACK, 2); }, true},
        {"same outline", [&] { label->enableOutline(Color4B::BLACK, 2); }, false},
        {"several at once",
         [&] {
             label->setString("Sea");
             label->setSystemFontSize(20);
         },
         true},
    };
    for (const Change& change : changes) {
        unsigned before = label->getRebuildCount();
        change.apply();
        frames(2);  // nothing draws here: sizes are asked for
        label->getContentSize();
        label->getContentSize();
        EXPECT_EQ(label->getRebuildCount() - before, change.rebuilds ? 1u : 0u) << change.name;
    }
}

TEST_F(LabelTest, ContentSizeFollowsTextBoxAndOutline) {
    Label* label = Label::createWithSystemFont("Tap on an animal", "arial.ttf", 30);
    Size single = label->getContentSize();
    EXPECT_GT(single.width, 150);
    label->enableOutline(Color4B::BLACK, 1);
    EXPECT_EQ(label->getContentSize().width, single.width + 2);
    label->setDimensions(120, 0);
    EXPECT_EQ(label->getContentSize().width, 120);
    EXPECT_GT(label->getLines().size(), 1u);
    EXPECT_GT(label->getContentSize().height, single.height * 1.5f);
    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize().width, 120);
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, DrawsOneQuadTintedByTheNode) {
    Label* label = Label::createWithSystemFont("Hi", "arial.ttf", 20);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 20);
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    scene->addChild(label);
    testing_support::RecordingRenderer renderer;
    engine::Director::getInstance()->drawScene(renderer);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& draw = renderer.draws[0];
    EXPECT_EQ(draw.texture, label->getTexture());
    engine::Rect box = testing_support::RecordingRenderer::bounds(draw);
    EXPECT_EQ(box,
              engine::Rect(10, 20, label->getContentSize().width, label->getContentSize().height));
    EXPECT_EQ(draw.vertices[0].color, Color4B(255, 0, 0, 128));
    // The texture holds the glyphs in the text colour, white by default.
    const auto& pixels = label->getTexture()->getPixels();
    bool white = false;
    for (size_t i = 0; i < pixels.size(); i += 4)
        white |= pixels[i + 3] == 255 && pixels[i] == 255 && pixels[i + 1] == 255 &&
                 pixels[i + 2] == 255;
    EXPECT_TRUE(white);
}

TEST_F(LabelTest, ACountDownDrawnFromKeptCharactersSetsEachCharacterOnce) {
    Label* whole = Label::createWithSystemFont("01:00:00", "arial.ttf", 40);
    whole->enableOutline(Color4B::BLACK, 2);
    Label* timer = Label::createWithSystemFont("01:00:00", "arial.ttf", 40);
    timer->enableOutline(Color4B::BLACK, 2);
    timer->setReusesGlyphs(true);
    timer->setAnchorPoint({0, 0});
    timer->setPosition(10, 20);
    scene->addChild(timer);
    // About the size of the text set whole (the characters' own advances, side by side).
    EXPECT_EQ(timer->getContentSize().height, whole->getContentSize().height);
    EXPECT_NEAR(timer->getContentSize().width, whole->getContentSize().width, 8);
    EXPECT_EQ(timer->getLines(), std::vector<std::string>{"01:00:00"});

    testing_support::RecordingRenderer renderer;
    auto draw = [&](const std::string& text) {
        timer->setString(text);
        engine::Director::getInstance()->drawScene(renderer);
    };
    draw("09:87:65");
    draw("04:32:10");  // every digit seen
    ASSERT_EQ(renderer.draws.size(), 8u) << "one quad a character";
    engine::Texture2D* strip = renderer.draws[0].texture;
    ASSERT_NE(strip, nullptr);
    unsigned generation = strip->getGeneration();
    for (const char* text : {"00:59:98", "00:31:07", "00:00:00"}) draw(text);
    EXPECT_EQ(strip->getGeneration(), generation) << "no character set again";
    EXPECT_EQ(renderer.draws[0].texture, strip);
    float left = testing_support::RecordingRenderer::bounds(renderer.draws[0]).getMinX();
    float right = testing_support::RecordingRenderer::bounds(renderer.draws[7]).getMaxX();
    EXPECT_FLOAT_EQ(left, 10);
    EXPECT_FLOAT_EQ(right, 10 + timer->getContentSize().width);

    // Text that cannot go on one strip line is set whole as usual.
    timer->setString("two\nlines");
    EXPECT_NE(timer->getTexture(), nullptr);
}

// Fit-to-box: a label's text shrinks until it fits its box, in at most the lines
// asked for, words kept whole where a size allows it, never below the smallest size.
TEST_F(LabelTest, FitToBoxShrinksTheTextUntilItFits) {
    struct Case {
        const char* name;
        std::string text;
        Size box;
        float minSize;
        int maxLines;
        bool shrinks;
        bool wholeWords;  // the lines joined by spaces give the text back
    };
    const std::vector<Case> cases = {
        {"fits as it is", "New Game", Size(300, 100), 12, 2, false, true},
        {"two lines too tall", "New Game", Size(171, 60), 12, 2, true, true},
        {"one line asked for", "Nouveau jeu", Size(171, 80), 12, 1, true, true},
        {"a long word is not cut", "Neues Spielzeugabenteuer", Size(171, 80), 10, 2, true, true},
        {"no spaces", "新しいゲーム", Size(80, 80), 10, 2, true, false},
        {"lines limited by the height", "Tap on an animal baby now", Size(140, 70), 10, 0, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithSystemFont(
            c.text, "arial.ttf", 35, c.box, TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setFitToBox(c.minSize, c.maxLines);
        scene->addChild(label);
        const float size = label->getFittedFontSize();
        EXPECT_EQ(label->getContentSize(), c.box);
        if (c.shrinks) {
            EXPECT_LT(size, 35);
            EXPECT_GE(size, c.minSize);
        } else {
            EXPECT_EQ(size, 35);
        }
        const auto& lines = label->getLines();
        if (c.maxLines > 0) {
            EXPECT_LE(int(lines.size()), c.maxLines);
        }
        if (c.wholeWords) {
            std::string joined;
            for (const auto& line : lines) joined += (joined.empty() ? "" : " ") + line;
            EXPECT_EQ(joined, c.text);
        }
        // The same text set freely at the chosen size and width stays inside the box,
        // and one pixel size larger it would not (the largest size that fits is taken).
        Label* free = Label::createWithSystemFont(c.text, "arial.ttf", size, Size(c.box.width, 0));
        EXPECT_LE(free->getContentSize().height, c.box.height);
        EXPECT_EQ(free->getLines(), lines);
        // The label says where in its box the lines are set: centred, as tall as they are.
        engine::Rect set = label->getTextRect();
        EXPECT_EQ(set.size.height, free->getContentSize().height);
        EXPECT_NEAR(set.getMidY(), c.box.height / 2, 1);
        EXPECT_NEAR(set.getMidX(), c.box.width / 2, 1);
        EXPECT_LE(set.size.width, c.box.width);
        if (c.shrinks && c.maxLines == 0) {
            free->setSystemFontSize(size + 1);
            EXPECT_GT(free->getContentSize().height, c.box.height);
        }
    }
}

TEST_F(LabelTest, FitToBoxStopsAtTheSmallestSizeAndTurnsOff) {
    // Nothing fits this box: the smallest size is used and the box cuts the text.
    Label* label =
        Label::createWithSystemFont("Supercalifragilistic", "arial.ttf", 40, Size(30, 20));
    label->setFitToBox(14, 1);
    EXPECT_EQ(label->getFittedFontSize(), 14);
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    // The lines reach past the box that cuts them, and the label says so.
    EXPECT_GT(label->getTextRect().size.height, 20);
    EXPECT_LT(label->getTextRect().getMinY(), 0);
    // A box that grows lets the text grow back to the label's own size.
    label->setDimensions(600, 100);
    EXPECT_EQ(label->getFittedFontSize(), 40);
    label->setDimensions(30, 20);
    unsigned before = label->getRebuildCount();
    label->disableFitToBox();
    EXPECT_EQ(label->getFittedFontSize(), 40);
    EXPECT_FALSE(label->isFitToBox());
    EXPECT_EQ(label->getRebuildCount() - before, 1u);
    label->disableFitToBox();
    label->getContentSize();
    EXPECT_EQ(label->getRebuildCount() - before, 1u);
}
