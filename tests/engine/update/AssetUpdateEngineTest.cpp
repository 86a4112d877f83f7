// Events through the real engine: posted by the worker to the scheduler, dispatched
// by the director's frame to a listener of fixed priority, on the engine thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/update/AssetUpdateEventListener.h"
#include "engine/update/AssetUpdateManager.h"
#include "support/PackFixture.h"

using engine::AssetUpdateEvent;
using engine::Director;
using Kind = AssetUpdateEvent::Kind;
using namespace moxalo_test;

namespace {

TEST(AssetUpdateEngine, EventsArriveOnTheEngineThreadThroughTheDispatcher) {
    // The director is shared by the whole process, so the test resets it here and again at the
    // end.
    Director::getInstance()->reset();
    LoopbackHttpServer server;
    TempDir dir;
    writeFile(dir.path() + "local.manifest", localManifestJson(server));
    PackVersion v1 = PackVersion::make("1.0.0", 1, 5000, 1);
    publish(server, v1);

    auto* manager =
        engine::AssetUpdateManager::create(dir.path() + "local.manifest", dir.path() + "de/");
    // This reference, given back by release() below, keeps the manager alive through the frames
    // that mainLoop() runs. `other` gets none and is not used after its update() call.
    manager->retain();
    manager->setManifestKey(testManifestKey());
    std::vector<Kind> kinds;
    std::vector<std::thread::id> threads;
    // The callback holds references to `kinds` and `threads`, so the listener is removed before
    // they go out of scope.
    auto* listener = engine::AssetUpdateEventListener::create(manager, [&](AssetUpdateEvent* e) {
        EXPECT_EQ(e->getManager(), manager);
        kinds.push_back(e->getKind());
        threads.push_back(std::this_thread::get_id());
    });
    // Another manager's events are not this listener's.
    auto* other =
        engine::AssetUpdateManager::create(dir.path() + "none.manifest", dir.path() + "fr/");
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    manager->update();
    other->update();

    // The worker gets 200 ms to post events while no frame runs. An event in `kinds` at this point
    // would have bypassed the scheduler.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(kinds.empty()) << "events wait for the next frame";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((kinds.empty() || !isFinalEvent(kinds.back())) &&
           std::chrono::steady_clock::now() < deadline) {
        // Each pass runs one frame and then yields for 1 ms so the worker can progress. The 20 s
        // deadline turns a lost final event into a failed check, not a hang.
        Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.back(), Kind::UpdateFinished);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(packContents(dir.path() + "de/"), v1.files);

    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    manager->release();
    Director::getInstance()->reset();
    engine::AutoreleasePool::current().drain();
}

}  // namespace
