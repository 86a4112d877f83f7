/*
 * Checks that a modal layer filling the 1600 x 800 window keeps taps from a button beneath it
 * while its own child button still answers, and that removing the layer gives the lower button its
 * taps back.
 */
#include <gtest/gtest.h>

#include "src/ui/UiFixture.h"
#include "ui/IconButton.h"
#include "ui/ModalLayer.h"

using Game::IconButton;
using Game::IconButtonType;
using Game::ModalLayer;

namespace {

using ModalLayerTest = uitest::UiTest;

TEST_F(ModalLayerTest, TakesTouchesMeantForWhatIsBelowUntilRemoved) {
    int taps = 0;
    auto* button = IconButton::create(IconButtonType::Home, [&](IconButton*, bool) { ++taps; });
    button->setPosition(800, 400);
    scene->addChild(button);
    engine::Vec2 onButton = centreOf(button);

    auto* layer = ModalLayer::create(engine::Color4B(0, 0, 0, 0));
    scene->addChild(layer);
    tap(onButton);
    tap(engine::Vec2(5, 5));  // and anywhere else
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(layer->getContentSize(), engine::Size(1600, 800));

    // A button on the layer itself still answers.
    int onTop = 0;
    auto* close = IconButton::create(IconButtonType::Close, [&](IconButton*, bool) { ++onTop; });
    // Same spot as the lower button, so one tap at onButton could reach either, and the two
    // counters tell which did.
    close->setPosition(800, 400);
    layer->addChild(close);
    tap(onButton);
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(taps, 0);

    layer->removeFromParent();
    tap(onButton);
    EXPECT_EQ(taps, 1);
}

}  // namespace
