#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Texture2D.h"
#include "support/RecordingRenderer.h"
#include "engine/support/SceneHarness.h"
#include "engine/text/Label.h"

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
