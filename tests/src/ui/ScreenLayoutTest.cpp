#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "ui/ScreenLayout.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using Game::ScreenLayout;

class ScreenLayoutTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        ScreenLayout::setSafeMargins({});
        EngineFixture::TearDown();
    }
    void window(float w, float h) { engine::Director::getInstance()->setWinSize(Size(w, h)); }
};

TEST_F(ScreenLayoutTest, AtTwoToOneEveryRuleGivesTheDesignsPlaces) {
    window(1600, 800);
    EXPECT_FLOAT_EQ(ScreenLayout::coverScale(Size(1600, 800), Size(1600, 800)), 1);
    EXPECT_FLOAT_EQ(ScreenLayout::popupScale(Size(1600, 800), 0), 1);
    EXPECT_FLOAT_EQ(ScreenLayout::popupScale(Size(960, 500), 20), 1);
    EXPECT_EQ(ScreenLayout::anchorPoint(Vec2(1, 1), 10), Vec2(1590, 790));
    EXPECT_EQ(ScreenLayout::anchorPoint(Vec2(0, 0), 10), Vec2(10, 10));
    EXPECT_EQ(ScreenLayout::anchorPoint(Vec2(0.7f, 0), 10), Vec2(1120, 10));
    EXPECT_FLOAT_EQ(ScreenLayout::spreadX(0.25f), 400);
}

TEST_F(ScreenLayoutTest, OtherShapesCoverFitAndAnchorToTheWindow) {
    struct Case {
        float w, h;
        float cover;     // of a 1600 x 800 picture
        float frameFit;  // a 1600 x 800 popup without margin
        Vec2 topRight;   // 10 points in from the top-right corner
    };
    const Case cases[] = {
        {1024, 768, 0.96f, 0.64f, {1024 - 9.6f, 768 - 9.6f}},
        {1280, 800, 1, 0.8f, {1270, 790}},
        {2340, 1080, 2340 / 1600.0f, 1.35f, {2340 - 13.5f, 1080 - 13.5f}},
        {2560, 1080, 1.6f, 1.35f, {2560 - 13.5f, 1080 - 13.5f}},
        // Portrait, as a browser window may be.
        {600, 1000, 1.25f, 0.375f, {600 - 12.5f, 1000 - 12.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        window(c.w, c.h);
        EXPECT_FLOAT_EQ(ScreenLayout::coverScale(Size(1600, 800), Size(c.w, c.h)), c.cover);
        EXPECT_FLOAT_EQ(ScreenLayout::popupScale(Size(1600, 800), 0), c.frameFit);
        Vec2 corner = ScreenLayout::anchorPoint(Vec2(1, 1), 10);
        EXPECT_NEAR(corner.x, c.topRight.x, 0.01);
        EXPECT_NEAR(corner.y, c.topRight.y, 0.01);
    }
}

TEST_F(ScreenLayoutTest, SafeMarginsMoveControlsInAndShrinkPopups) {
    window(2340, 1080);
    ScreenLayout::setSafeMargins({100, 60, 40, 20});  // left, right, top, bottom
    EXPECT_EQ(ScreenLayout::visibleRect(), Rect(100, 20, 2180, 1020));
    Vec2 topRight = ScreenLayout::anchorPoint(Vec2(1, 1), 10);
    EXPECT_FLOAT_EQ(topRight.x, 2340 - 60 - 13.5f);
    EXPECT_FLOAT_EQ(topRight.y, 1080 - 40 - 13.5f);
    EXPECT_FLOAT_EQ(ScreenLayout::anchorPoint(Vec2(0, 0), 10).x, 113.5f);
    EXPECT_FLOAT_EQ(ScreenLayout::popupScale(Size(1600, 800), 0), 1020 / 800.0f);
    // Margins larger than the window keep its middle, never a negative area.
    ScreenLayout::setSafeMargins({5000, 5000, -3, 0});
    Rect visible = ScreenLayout::visibleRect();
    EXPECT_FLOAT_EQ(visible.size.width, 0);
    EXPECT_FLOAT_EQ(visible.size.height, 1080);
    EXPECT_FLOAT_EQ(ScreenLayout::popupScale(Size(1600, 800), 10), 0);
}

TEST_F(ScreenLayoutTest, KeepInsideShrinksAboutTheWindowsCentreOnlyWhatReachesOut) {
    window(1600, 800);
    auto* parent = engine::Node::create();
    auto* animal = engine::Node::create();
    parent->addChild(animal);
    animal->setPosition(800, 400);
    // Reaches 13 points past the top: shrunk about the centre until it touches it.
    ScreenLayout::keepInside(animal, Rect(-300, -380, 600, 793));
    EXPECT_NEAR(animal->getScale(), 400.0f / 413, 1e-4);
    EXPECT_EQ(animal->getPosition(), Vec2(800, 400));
    // One that fits is left alone.
    auto* other = engine::Node::create();
    parent->addChild(other);
    other->setPosition(700, 300);
    ScreenLayout::keepInside(other, Rect(-100, -100, 200, 200));
    EXPECT_FLOAT_EQ(other->getScale(), 1);
    // Off centre: the place moves towards the centre by the same factor.
    ScreenLayout::keepInside(other, Rect(0, 0, 1000, 10));
    float fit = 800.0f / 900;  // its right end at 1700 against the edge at 1600
    EXPECT_NEAR(other->getScale(), fit, 1e-4);
    EXPECT_NEAR(other->getPositionX(), 800 + (700 - 800) * fit, 1e-3);
}

TEST_F(ScreenLayoutTest, ABackgroundCoveredAgainForEachWindowKeepsItsPictureAndOneCopy) {
    window(1600, 800);
    engine::Sprite* background = engine::Sprite::create("no/such/picture.png");  // error image
    ASSERT_TRUE(background && background->getTexture());
    engine::Texture2D* picture = background->getTexture();
    // Drawn for the design size, as the screens' backgrounds are.
    background->setTextureRect(Rect(0, 0, 1600, 800));
    const Size size = background->getContentSize();
    auto copies = [background] {
        int n = 0;
        for (engine::Node* child : background->getChildren()) n += child->getTag() != 0;
        return n;
    };
    // Too wide for the picture at the GUI scale: a copy covers, then none is
    // needed, then one again; the picture is never lost on the way.
    for (auto [w, h, covered] : {std::tuple{2340.0f, 1080.0f, true},
                                 {1600.0f, 800.0f, false},
                                 {2560.0f, 1080.0f, true},
                                 {2560.0f, 1080.0f, true}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        window(w, h);
        ScreenLayout::coverWindow(background);
        EXPECT_EQ(background->getContentSize(), size) << "its children keep their places";
        EXPECT_EQ(background->getPosition(), Vec2(w / 2, h / 2));
        if (covered) {
            EXPECT_EQ(background->getTexture(), nullptr);
            ASSERT_EQ(copies(), 1);
            auto* copy = static_cast<engine::Sprite*>(background->getChildren().front());
            EXPECT_EQ(copy->getTexture(), picture);
            EXPECT_GE(size.width * copy->getScale() * h / 800, w - 0.5f) << "it covers the width";
        } else {
            EXPECT_EQ(background->getTexture(), picture);
            EXPECT_EQ(copies(), 0);
        }
    }
}

// A node that notes when it was asked to lay itself out, and may drop a sibling.
class Shaped : public engine::Node, public Game::WindowShaped {
public:
    static Shaped* create(std::string name, std::vector<std::string>* order) {
        auto* node = engine::create<Shaped>();
        node->_name = std::move(name);
        node->_order = order;
        return node;
    }
    void layOutForWindow() override {
        _order->push_back(_name);
        if (_drops) _drops->removeFromParent();
    }
    engine::Node* _drops = nullptr;

private:
    std::string _name;
    std::vector<std::string>* _order = nullptr;
};

TEST_F(ScreenLayoutTest, LayingOutATreeAsksEveryShapedNodeParentsFirst) {
    std::vector<std::string> order;
    auto* root = engine::Node::create();
    Shaped* screen = Shaped::create("screen", &order);
    auto* plain = engine::Node::create();  // not shaped: its children still are asked
    Shaped* popup = Shaped::create("popup", &order);
    Shaped* button = Shaped::create("button", &order);
    Shaped* toast = Shaped::create("toast", &order);
    root->addChild(screen);
    screen->addChild(plain);
    plain->addChild(popup);
    popup->addChild(button);
    screen->addChild(toast);
    // The popup takes the toast away while it lays itself out: it is not asked.
    popup->_drops = toast;
    ScreenLayout::layOutTree(root);
    EXPECT_EQ(order, (std::vector<std::string>{"screen", "popup", "button"}));
    ScreenLayout::layOutTree(nullptr);
}

}  // namespace
