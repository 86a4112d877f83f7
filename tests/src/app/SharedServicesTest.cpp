// Every shared service of the game lives in the engine's service registry: the
// first shared() makes it, releaseShared() tears down that one alone, and the next
// shared() makes a new one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/AnimalsManager.h"
#include "core/IdleActionDispatcher.h"
#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "downloads/DownloadManager.h"
#include "engine/base/ServiceRegistry.h"
#include "platform/Ads.h"
#include "platform/Helper.h"
#include "platform/SWCore.h"
#include "platform/SWHighway.h"
#include "platform/SWLevelUp.h"
#include "platform/SWProfile.h"
#include "support/ServicesFixture.h"

namespace {

using engine::ServiceRegistry;

// One service with its type erased, so that services of unrelated classes can go through the same
// loop. The pointer from shared is good only for comparing and testing for null.
struct Service {
    std::string name;
    std::function<const void*()> shared;
    std::function<void()> release;
    std::function<bool()> exists;
};

// Builds the entry for T. The caller passes the shared call because some services return a smart
// pointer that needs get() and others a raw one; release and the existence check are the same for
// every T.
template <typename T>
Service service(std::string name, std::function<const void*()> shared) {
    // Existence is asked of the registry, because calling shared() to find out would make the
    // service.
    return {std::move(name), std::move(shared), [] { T::releaseShared(); },
            [] { return ServiceRegistry::find<T>() != nullptr; }};
}

// The list is kept by hand: a shared service that is not entered here is not covered by the test.
std::vector<Service> services() {
    return {
        service<Game::SettingsManager>("SettingsManager",
                                       [] { return Game::SettingsManager::shared().get(); }),
        service<Game::TextureManager>("TextureManager",
                                      [] { return Game::TextureManager::shared().get(); }),
        service<Game::SoundManager>("SoundManager",
                                    [] { return Game::SoundManager::shared().get(); }),
        service<Game::AnimalsManager>("AnimalsManager",
                                      [] { return Game::AnimalsManager::shared().get(); }),
        service<Game::DownloadManager>("DownloadManager",
                                       [] { return Game::DownloadManager::shared().get(); }),
        service<Game::IdleActionDispatcher>("IdleActionDispatcher",
                                            [] { return Game::IdleActionDispatcher::shared(); }),
        service<zq::localized>("localized", [] { return zq::localized::shared().get(); }),
        service<zq::Helper>("Helper", [] { return zq::Helper::shared().get(); }),
        service<zq::Ads>("Ads", [] { return zq::Ads::shared().get(); }),
        service<zq::SWCore>("SWCore", [] { return zq::SWCore::shared(); }),
        service<zq::SWHighway>("SWHighway", [] { return zq::SWHighway::shared(); }),
        service<zq::SWLevelUp>("SWLevelUp", [] { return zq::SWLevelUp::shared(); }),
        service<zq::SWProfile>("SWProfile", [] { return zq::SWProfile::shared(); }),
    };
}

class SharedServicesTest : public testing_support::ServicesFixture {};

TEST_F(SharedServicesTest, ReleaseSharedTearsDownThatServiceAloneAndTheNextCallMakesItAgain) {
    std::vector<Service> all = services();
    // Every service has to exist before the first release, or the check on the others would fail
    // for services that were simply never made.
    for (const Service& s : all) s.shared();
    for (const Service& s : all) {
        SCOPED_TRACE(s.name);
        const void* first = s.shared();
        // Compared only while the instance lives. After a release the new object may land on the
        // old address, so the test does not expect a different pointer then.
        EXPECT_EQ(s.shared(), first) << "one instance until it is released";
        s.release();
        EXPECT_FALSE(s.exists());
        for (const Service& other : all) {
            // Entries are told apart by their address in the vector, which is why both loops go by
            // reference.
            if (&other != &s) {
                EXPECT_TRUE(other.exists()) << other.name << " went too";
            }
        }
        EXPECT_NE(s.shared(), nullptr);
        EXPECT_TRUE(s.exists());
        s.release();
        s.release();  // a second release has nothing to do
        // Makes the service once more, since the next round expects it among the survivors.
        s.shared();
    }
    // All the services exist at this point, so finding none afterwards shows that the end of the
    // run released them.
    restart();
    for (const Service& s : all) EXPECT_FALSE(s.exists()) << s.name << " outlived the run";
}

}  // namespace
