// A test scene of the engine's drawing services, saved as a picture:
// build/<preset>/screenshots/engine_services.png. One outlined label per language of
// the game, wrapped and aligned paragraphs, nine-slice panels and buttons, and a
// download bar at 41 % whose train is clipped to the bar. The test also checks the
// pixels that matter.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/LanguageSamples.h"
#include "engine/ui/Button.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

Texture2D* filled(int w, int h, Color4B inside, Color4B border = Color4B(0, 0, 0, 0),
                  int edge = 0) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool rim = x < edge || y < edge || x >= w - edge || y >= h - edge;
            Color4B c = rim ? border : inside;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture2D::createWithPixels(w, h, std::move(px));
}

Scale9Sprite* panel(Texture2D* texture, Size size, Vec2 position, Color3B tint) {
    auto* sprite = Scale9Sprite::createWithTexture(texture);
    sprite->setAnchorPoint({0, 0});
    sprite->setContentSize(size);
    sprite->setPosition(position);
    sprite->setColor(tint);
    return sprite;
}

class ShowcaseTest : public enginetest::SceneTest {
protected:
    Color4B pixel(const std::vector<uint8_t>& px, int width, int height, float x, float y) {
        int row = height - 1 - int(y);  // read-back rows run from the top
        const uint8_t* p = &px[(size_t(row) * width + int(x)) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }
};

}  // namespace

TEST_F(ShowcaseTest, EveryScriptWrappedTextPanelsAndAClippedBar) {
    Director::getInstance()->setWinSize(Size(1600, 800));
    scene->addChild(LayerColor::create(Color4B(46, 84, 120, 255)));
    Texture2D* frame = filled(30, 30, Color4B(255, 255, 255, 255), Color4B(40, 40, 40, 255), 4);

    // One label per language, outlined, each on its own nine-slice panel.
    float y = 770;
    int missing = 0;
    for (const auto& sample : enginetest::languageSamples()) {
        Label* label = Label::createWithSystemFont(sample.text, "arial.ttf", 30);
        label->enableOutline(Color4B(0, 0, 0, 255), 2);
        label->setAnchorPoint({0, 1});
        label->setPosition(30, y);
        const Size size = label->getContentSize();
        scene->addChild(panel(frame, Size(size.width + 20, size.height + 4),
                              Vec2(20, y - size.height - 2), Color3B(120, 160, 90)));
        scene->addChild(label, 1);
        missing += label->getMissingGlyphCount();
        y -= size.height + 6;
    }
    EXPECT_EQ(missing, 0);

    // Wrapped paragraphs, aligned left, centred and right, in fixed-width boxes.
    const std::string paragraph =
        "Tap a house and see what is inside. Hold for three seconds to open the settings.";
    const TextHAlignment aligns[] = {TextHAlignment::LEFT, TextHAlignment::CENTER,
                                     TextHAlignment::RIGHT};
    for (int i = 0; i < 3; ++i) {
        Vec2 at(720 + i * 290, 500);
        Label* label =
            Label::createWithSystemFont(paragraph, "arial.ttf", 26, Size(260, 0), aligns[i]);
        label->setTextColor(Color4B(20, 20, 20, 255));
        label->setAnchorPoint({0, 0});
        label->setPosition(at);
        scene->addChild(panel(frame, Size(280, label->getContentSize().height + 20),
                              at - Vec2(10, 10), Color3B(250, 240, 200)));
        scene->addChild(label, 1);
        EXPECT_GT(label->getLines().size(), 2u);
    }

    // A nine-slice button with a title.
    TextureCache::getInstance()->addTexture("showcase/frame", frame);
    auto* button = Button::create("showcase/frame");
    button->setScale9Enabled(true);
    button->setContentSize(Size(300, 80));
    button->setPosition(900, 380);
    button->setColor(Color3B(255, 200, 80));
    Label* title = Label::createWithSystemFont("Download", "arial.ttf", 34);
    title->setTextColor(Color4B(0, 0, 0, 255));
    title->setPosition(150, 40);
    button->addChild(title);
    scene->addChild(button);

    // The download bar: background and a 41 % timer inside a clip shaped like the
    // bar, and a train running along it that must not show outside the bar.
    const Size bar(600, 40);
    auto* holder = Node::create();
    holder->setPosition(720, 200);
    scene->addChild(holder);
    auto* stencil = Sprite::createWithTexture(filled(600, 40, Color4B(200, 40, 40, 255)));
    stencil->setAnchorPoint({0, 0});
    auto* clip = ClippingNode::create(stencil);
    clip->setContentSize(bar);
    holder->addChild(clip);
    auto* background = Sprite::createWithTexture(filled(600, 40, Color4B(200, 40, 40, 255)));
    background->setAnchorPoint({0, 0});
    clip->addChild(background);
    auto* timer = ProgressTimer::create(
        Sprite::createWithTexture(filled(600, 40, Color4B(40, 200, 60, 255))));
    timer->setType(ProgressTimer::Type::BAR);
    timer->setAnchorPoint({0, 0});
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(41);
    background->addChild(timer);
    auto* train = Sprite::createWithTexture(filled(120, 90, Color4B(250, 230, 40, 255)));
    train->setAnchorPoint({0, 0});
    train->setPosition(540, -25);  // sticks out above, below and to the right
    background->addChild(train);
    Label* percent = Label::createWithSystemFont("41%", "arial.ttf", 30);
    percent->setAnchorPoint({0, 0.5f});
    percent->setPosition(5, 20);
    background->addChild(percent);

    frames(2);
    const Size win = Director::getInstance()->getWinSize();
    auto renderer = SdlRenderer::createOffscreen(int(win.width), int(win.height));
    ASSERT_NE(renderer, nullptr);
    Director::getInstance()->drawScene(*renderer);
    int w = 0, h = 0;
    std::vector<uint8_t> px = renderer->readPixels(w, h);
    ASSERT_EQ(w, 1600);

    // 41 % of 600 is 246: green before, red after.
    EXPECT_EQ(pixel(px, w, h, 720 + 240, 210), Color4B(40, 200, 60, 255));
    EXPECT_EQ(pixel(px, w, h, 720 + 252, 210), Color4B(200, 40, 40, 255));
    // The train shows inside the bar and nowhere outside it.
    EXPECT_EQ(pixel(px, w, h, 720 + 580, 220), Color4B(250, 230, 40, 255));
    EXPECT_EQ(pixel(px, w, h, 720 + 580, 245), Color4B(46, 84, 120, 255));
    EXPECT_EQ(pixel(px, w, h, 720 + 580, 190), Color4B(46, 84, 120, 255));
    EXPECT_EQ(pixel(px, w, h, 720 + 630, 220), Color4B(46, 84, 120, 255));
    // The button's nine-slice corners keep their dark border while it stretches.
    auto brightness = [](Color4B c) { return (c.r + c.g + c.b) / 3; };
    EXPECT_LT(brightness(pixel(px, w, h, 752, 342)), 60);
    EXPECT_GT(brightness(pixel(px, w, h, 770, 350)), 100);

    std::string dir = std::string(MOXALO_TEST_BIN_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->savePng(dir + "/engine_services.png"));
}
