#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/Clock.h"
#include "src/ui/UiFixture.h"
#include "ui/IconButton.h"

using Game::IconButton;
using Game::IconButtonType;

namespace {

class IconButtonTest : public uitest::UiTest {
protected:
    // A button of `kind` in the middle of the window that records its answers.
    IconButton* addButton(IconButtonType kind) {
        auto* button =
            IconButton::create(kind, [this](IconButton*, bool ok) { answers.push_back(ok); });
        button->setPosition(800, 400);
        scene->addChild(button);
        return button;
    }
    // Seconds since the epoch, so that millisecond rounding is exercised at the
    // magnitudes the real clock gives.
    static constexpr double kStart = 1700000000.0;
    std::vector<bool> answers;
};

TEST_F(IconButtonTest, LongPressKindsAnswerTrueOnlyAfterThreeSeconds) {
    struct Case {
        IconButtonType kind;
        double held;
        bool expected;
    };
    const Case cases[] = {
        {IconButtonType::Settings, 2.9, false}, {IconButtonType::Settings, 2.999, false},
        {IconButtonType::Settings, 3.0, true},  {IconButtonType::Settings, 12.0, true},
        {IconButtonType::Lock, 0.1, false},     {IconButtonType::Lock, 3.0, true},
        {IconButtonType::Close, 0.0, true},     {IconButtonType::Unlock, 5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " held " << c.held);
        answers.clear();
        IconButton* button = addButton(c.kind);
        engine::Clock::setNowForTesting(kStart);
        touchDown(centreOf(button));
        engine::Clock::setNowForTesting(kStart + c.held);
        touchUp();
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        button->removeFromParent();
    }
}

TEST_F(IconButtonTest, EachTouchMeasuresItsOwnPressAndCancelledTouchesCallNothing) {
    IconButton* button = addButton(IconButtonType::Settings);
    engine::Vec2 centre = centreOf(button);
    // A long first press, then a short one: the second starts its own count.
    engine::Clock::setNowForTesting(kStart);
    touchDown(centre);
    engine::Clock::setNowForTesting(kStart + 4);
    touchUp();
    touchDown(centre);
    engine::Clock::setNowForTesting(kStart + 5);
    touchUp();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    answers.clear();
    touchDown(centre);
    engine::Clock::setNowForTesting(kStart + 10);
    touchCancel();
    touchDown(centre);
    touchMove(centre + engine::Vec2(400, 0));  // lifted away from the button
    touchUp();
    EXPECT_TRUE(answers.empty());
}

}  // namespace
