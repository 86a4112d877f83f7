// The language popup's offer of a voice pack, tapped through the real dispatch:
// the offer for a language without its pack, none while another pack downloads.
// An offer is seen by answering it: "OK" starts the chosen language's update.
#include <gtest/gtest.h>

#include "core/SettingsManager.h"
#include "engine/events/Touch.h"
#include "engine/ui/Button.h"
#include "platform/Helper.h"
#include "screens/settings/FlagRadioBtn.h"
#include "screens/settings/LanguagesLayer.h"
#include "src/downloads/DownloadFixture.h"

namespace {

class LanguagesLayerTest : public downloadtest::DownloadTest {
protected:
    void tapRow(LanguagesLayer* layer, LanguageType language) {
        for (FlagRadioBtn* row : layer->getButtons()) {
            if (row->getLanguage() != language) continue;
            engine::Button* area = row->getTouchArea();
            const engine::Size& size = area->getContentSize();
            auto* touch = engine::Touch::create(
                0, area->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
            auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
            dispatcher->dispatchTouchEvent(engine::TouchPhase::Began, touch);
            dispatcher->dispatchTouchEvent(engine::TouchPhase::Ended, touch);
        }
    }
};

TEST_F(LanguagesLayerTest, APackIsOfferedOnlyWhenNoOtherPackIsDownloading) {
    const std::string frenchUpdate = "for language fr";
    for (bool otherDownloading : {false, true}) {
        SCOPED_TRACE(otherDownloading ? "German downloading" : "nothing downloading");
        restart();  // no dialog callback left from before either
        Game::DownloadManager::resetFailureCountForTesting();
        scene = runScene();
        log.lines.clear();
        if (otherDownloading) deliverProgress(LanguageType::GERMAN, 10);
        auto* layer = LanguagesLayer::create();
        scene->addChild(layer);
        seconds(0.5f);

        tapRow(layer, LanguageType::FRENCH);
        EXPECT_EQ(Game::SettingsManager::shared()->getLanguage(), LanguageType::FRENCH);
        for (FlagRadioBtn* row : layer->getButtons())
            EXPECT_EQ(row->isChecked(), row->getLanguage() == LanguageType::FRENCH);
        zq::Helper::shared()->onDialogBoxCallback(zq::Helper::DialogBoxButtons::First);
        bool started = wait([&] { return log.contains(frenchUpdate); }, 2);
        EXPECT_EQ(started, !otherDownloading) << (log.lines.empty() ? "" : log.lines.back());
        settle();
    }
}

}  // namespace
