#include <gtest/gtest.h>

#include "downloads/DownloadProgressbar.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "src/downloads/DownloadFixture.h"

using Game::DownloadProgressbar;

namespace {

using DownloadProgressbarTest = downloadtest::DownloadTest;

TEST_F(DownloadProgressbarTest, ShowsTheIntegerPercentageAndRunsItsTrain) {
    auto* bar = DownloadProgressbar::create();
    scene->addChild(bar);
    EXPECT_EQ(bar->getLabel()->getString(), "0%");
    struct Case {
        float percent;
        const char* text;
    };
    for (const Case& c :
         {Case{41.7f, "41%"}, Case{0.4f, "0%"}, Case{99.99f, "99%"}, Case{100, "100%"}}) {
        bar->onDownloadProgression(c.percent);
        EXPECT_EQ(bar->getLabel()->getString(), c.text);
        EXPECT_FLOAT_EQ(bar->getProgressTimer()->getPercentage(), c.percent);
    }

    // The train starts just left of the bar, moves 50 points a second and comes
    // back round once it has left the bar on the right.
    engine::Sprite* train = bar->getTrain();
    float width = train->getContentSize().width;
    EXPECT_FLOAT_EQ(train->getPosition().x, -width);
    seconds(1);
    EXPECT_NEAR(train->getPosition().x, 50 - width, 0.01);
    float barWidth = bar->getContentSize().width;
    float travel = barWidth + width;  // from -width to just past the right end
    seconds(travel / 50 + 0.1f);
    EXPECT_LT(train->getPosition().x, 0);
}

TEST_F(DownloadProgressbarTest, ObservesTheManagerWhileItLives) {
    auto* bar = DownloadProgressbar::create();
    bar->retain();
    auto manager = Game::DownloadManager::shared();
    auto progress = [](float percent) { deliverProgress(LanguageType::DUTCH, percent); };
    progress(12.5f);
    EXPECT_EQ(bar->getLabel()->getString(), "12%");
    bar->release();  // gone: later progress must not reach it
    progress(60);
    manager->hideDecompressingScreen();
}

}  // namespace
