/*
 * Checks that the player's settings are stored, survive a restart and reach the rest of the game.
 * The tests simulate several runs by restarting the services over the same storage, and they read
 * or write the stored keys directly where the stored form matters. The first run takes its
 * language from the device and later runs take it from the store. The last test follows a language
 * change to the observers and covers the order of the calls, double registration and removal
 * during the round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/SettingsManager.h"
#include "support/ServicesFixture.h"

using Game::SettingsManager;
using Game::SettingsManagerObserver;
using testing_support::ServicesFixture;

namespace {

class SettingsManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        writeFile("localized/localized_en", "\"Hello\" = \"Hello\";\n");
        writeFile("localized/localized_de", "\"Hello\" = \"Hallo\";\n");
    }
    // Asks for the instance at every use instead of keeping a pointer, since the tests restart the
    // services in between.
    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
};

TEST_F(SettingsManagerTest, FirstLaunchTakesTheDeviceLanguageWhenTheGameOffersIt) {
    struct Case {
        const char* device;
        LanguageType expected;
    };
    for (Case c : {Case{"it", LanguageType::ENGLISH}, Case{"th", LanguageType::THAI},
                   Case{"de", LanguageType::GERMAN}, Case{"tr", LanguageType::ENGLISH}}) {
        SCOPED_TRACE(c.device);
        // Every case has to be a first launch. Without clearing the storage, the second case would
        // find the language saved by the first and ignore the device.
        std::filesystem::remove_all(writable());
        restart();
        // Set after the restart but before the settings are first used, because that is when the
        // device language is read.
        engine::Device::setLanguageCode(c.device);
        auto settings = SettingsManager::shared();
        EXPECT_TRUE(settings->isFirstLaunch());
        EXPECT_EQ(settings->getLanguage(), c.expected);
        EXPECT_EQ(zq::localized::shared()->getCurrentLanguage(), c.expected)
            << "the game starts in it";
        // A missing key would read as -1, and the flag below would read as true, so both checks
        // show that the values were really written during the first launch.
        EXPECT_EQ(store()->getIntegerForKey("frf34345654366", -1), int(c.expected));
        EXPECT_FALSE(store()->getBoolForKey("fdsfffrewferferf", true));
    }
}

TEST_F(SettingsManagerTest, LaterRunsUseTheStoredLanguageAndCountLaunches) {
    engine::Device::setLanguageCode("de");
    // The count is the number of runs before this one, so the first run reports 0.
    EXPECT_EQ(SettingsManager::shared()->getLaunchCount(), 0);
    EXPECT_EQ(zq::localized::shared()->getLocString("Hello"), "Hallo");
    restart();
    engine::Device::setLanguageCode("th");  // ignored from now on
    auto second = SettingsManager::shared();
    EXPECT_FALSE(second->isFirstLaunch());
    EXPECT_EQ(second->getLanguage(), LanguageType::GERMAN);
    EXPECT_EQ(zq::localized::shared()->getLocString("Hello"), "Hallo");
    EXPECT_EQ(second->getLaunchCount(), 1);
    restart();
    EXPECT_EQ(SettingsManager::shared()->getLaunchCount(), 2) << "the third run";
    // The store already includes the current run: it holds 3 during the third run while the getter
    // reports 2.
    EXPECT_EQ(store()->getIntegerForKey("fsdf4334t4354747y4y"), 3);
}

TEST_F(SettingsManagerTest, DefaultsAndEveryChangeSurviveARestart) {
    auto first = SettingsManager::shared();
    EXPECT_TRUE(first->isPronounceWordsEnabled());
    EXPECT_TRUE(first->isShowTitlesEnabled());
    EXPECT_FALSE(first->isSlideshowEnabled());
    EXPECT_TRUE(first->isAchievementsAnimEnabled());
    EXPECT_FALSE(first->isRated());
    // Each switch is set to the opposite of its default, so a value that was not saved would show
    // up after the restart.
    first->setPronounceWordsEnabled(false);
    first->setShowTitlesEnabled(false);
    first->setSlideshowEnabled(true);
    first->setAchievementsAnimEnabled(false);
    first->setRated();
    // Rating twice leaves the game rated; the call sets the flag and does not toggle it.
    first->setRated();
    first->setLanguage(LanguageType::KOREAN);
    // Gives up the test's own reference so that it does not keep the old settings alive across the
    // restart.
    first.reset();
    restart();
    auto second = SettingsManager::shared();
    EXPECT_FALSE(second->isPronounceWordsEnabled());
    EXPECT_FALSE(second->isShowTitlesEnabled());
    EXPECT_TRUE(second->isSlideshowEnabled());
    EXPECT_FALSE(second->isAchievementsAnimEnabled());
    EXPECT_TRUE(second->isRated());
    EXPECT_EQ(second->getLanguage(), LanguageType::KOREAN);
}

TEST_F(SettingsManagerTest, ValuesWrittenByAnotherVersionNeitherCrashNorLoseSettings) {
    // Marks the storage as that of a later run, so the stored language is used and not the one of
    // the device.
    store()->setBoolForKey("fdsfffrewferferf", false);
    store()->setStringForKey("frf34345654366", "Deutsch");  // not a number
    // A negative number of launches makes no sense and is read as 0.
    store()->setIntegerForKey("fsdf4334t4354747y4y", -7);
    // The text "true" and the number 5 stand where booleans are expected. Both read as true, for
    // settings that are off by default.
    store()->setStringForKey("g5576556u8hh", "true");
    store()->setIntegerForKey("ffgregg3g34g", 5);
    store()->flush();
    restart();
    auto settings = SettingsManager::shared();
    EXPECT_EQ(settings->getLanguage(), LanguageType::ENGLISH);
    EXPECT_EQ(settings->getLaunchCount(), 0);
    EXPECT_TRUE(settings->isSlideshowEnabled());
    EXPECT_TRUE(settings->isRated());
    restart();
    // Unlike the text above, this is a proper number, but it lies outside the known languages. It
    // also ends in English, and the strings follow.
    store()->setIntegerForKey("frf34345654366", 57);  // no language has this value
    store()->flush();
    restart();
    EXPECT_EQ(SettingsManager::shared()->getLanguage(), LanguageType::ENGLISH);
    EXPECT_EQ(zq::localized::shared()->getLocString("Hello"), "Hello");
}

// Writes its id into a list shared by all recorders, so the test sees who was told and how often.
class Recorder : public SettingsManagerObserver {
public:
    explicit Recorder(std::vector<int>* calls, int id) : _calls(calls), _id(id) {}
    void onLanguageChanged(LanguageType) override {
        _calls->push_back(_id);
        // Looks up the text during the call itself; checking afterwards could not show whether the
        // strings were reloaded before or after the observers ran.
        seen = zq::localized::shared()->getLocString("Hello");
        if (react) react();
    }
    std::function<void()> react;
    std::string seen;

private:
    std::vector<int>* _calls;
    int _id;
};

TEST_F(SettingsManagerTest, ObserversHearOnceAfterTheReloadAndOnesRemovedMeanwhileAreSkipped) {
    auto settings = SettingsManager::shared();
    std::vector<int> calls;
    // Held through pointers so that one observer can be destroyed while the others live on.
    // Creation order says nothing about their addresses, hence the sorting below.
    std::unique_ptr<Recorder> owned[3];
    for (int i = 0; i < 3; ++i) owned[i] = std::make_unique<Recorder>(&calls, i);
    // The set is walked in address order: the lowest is told first.
    std::vector<Recorder*> byAddress = {owned[0].get(), owned[1].get(), owned[2].get()};
    std::sort(byAddress.begin(), byAddress.end());
    Recorder* first = byAddress[0];
    Recorder* middle = byAddress[1];
    Recorder* last = byAddress[2];
    for (Recorder* r : byAddress) settings->addObserver(r);
    settings->addObserver(first);  // twice: still told once

    // The first destroys the last, as a button removing its own label does.
    first->react = [&] {
        for (auto& o : owned)
            if (o.get() == last) {
                // Unregister first, destroy second: the settings were given a plain pointer, which
                // must not remain in the set once the object is gone.
                settings->removeObserver(last);
                o.reset();
            }
    };
    settings->setLanguage(LanguageType::GERMAN);
    // Four registrations of three observers; the double one counts once and the last observer is
    // removed before its turn, which leaves 2.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(first->seen, "Hallo") << "observers run after the strings are reloaded";
    EXPECT_EQ(middle->seen, "Hallo");

    // The same language again still saves, reloads and tells everyone left.
    first->react = nullptr;
    calls.clear();
    // Overwrites the stored language behind the settings' back. Finding 4, the value for German,
    // afterwards proves that choosing the same language writes it again.
    store()->setIntegerForKey("frf34345654366", 0);
    settings->setLanguage(LanguageType::GERMAN);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(store()->getIntegerForKey("frf34345654366"), 4);
    settings->removeObserver(first);
    settings->removeObserver(middle);
}

}  // namespace
