// The package's core: initialisation and rewards.
#include "engine/events/EventDispatcher.h"
#include "services/Core.h"
#include "services/Events.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace services;

namespace {

class CoreTest : public testing_support::EngineFixture {};

TEST_F(CoreTest, InitialisationNeedsASecretAndAStorage) {
    testing_support::LogCapture log;
    Core core;
    MemoryStorage storage;
    EXPECT_FALSE(core.initialize("", &storage));
    EXPECT_FALSE(core.initialize("secret", nullptr));
    EXPECT_FALSE(core.isInitialized());
    // Both refusals give the same message, and the comparison covers the whole capture, so a
    // further log line from the core would fail here too.
    EXPECT_EQ(log.lines,
              std::vector<std::string>(2, "Core: initialisation needs a secret and a storage"));
    EXPECT_TRUE(core.initialize("QmVkXoRaTn", &storage));
    EXPECT_TRUE(core.isInitialized());
    core.storage().setValue("k", "v");
    // The value written through the core is read from the test's own object, which shows that the
    // core works on the storage it was given.
    EXPECT_EQ(storage.getValue("k"), "v");
    EXPECT_FALSE(log.contains("QmVkXoRaTn"));
    // The single entry is "k" from above.
    EXPECT_EQ(storage.size(), 1u) << "the secret is not stored";
}

TEST_F(CoreTest, RewardsAreCountedInTheStorageAndAnnounced) {
    std::vector<std::string> events;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : {events::kRewardGiven, events::kRewardTaken, events::kCustomEvent}) {
        dispatcher->addCustomEventListener(name, [&events, name](engine::EventCustom* e) {
            events.push_back(std::string(name) + " " +
                             static_cast<CoreEvent*>(e->getUserData())->name);
        });
    }
    MemoryStorage storage;
    Core core;
    core.initialize("secret", &storage);
    // Nothing has been given yet, so the taking fails. It also announces nothing: the list below
    // begins with the first reward given.
    EXPECT_FALSE(core.takeReward("star"));
    core.giveReward("star");
    core.giveReward("star");
    EXPECT_TRUE(core.takeReward("star"));
    core.fireCustomEvent("hello");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "services.core.reward_given star", "services.core.reward_given star",
                          "services.core.reward_taken star", "services.core.custom_event hello"}));
    Core again;
    again.initialize("secret", &storage);
    // Given twice and taken once leaves 2 - 1 = 1. A second core finds that number because the
    // count lives in the storage.
    EXPECT_EQ(again.timesGiven("star"), 1);
    // A count that cannot be read as a number is treated as 0.
    storage.setValue("services.reward.star", "garbage");
    EXPECT_EQ(again.timesGiven("star"), 0);
}

}  // namespace
