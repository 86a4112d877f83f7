// The entry points a host drives the game with: fingers, the back key and a new
// surface size, as they reach the engine's listeners and the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "library/moxalo.h"
#include "support/EngineFixture.h"

namespace {

// Takes every new size it is offered when `accept` says so.
class SizeRecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // The size is recorded whether or not it is taken, so a test can count the offers. The return
    // value is the answer: false leaves the size waiting, and a later frame offers it again.
    bool applicationScreenSizeChanged(const engine::Size& size) override {
        offered.push_back(size);
        if (accept) engine::Director::getInstance()->setWinSize(size);
        return accept;
    }
    std::vector<engine::Size> offered;
    bool accept = true;
};

class EntryPointsTest : public testing_support::EngineFixture {
protected:
    // The scene is running before the listeners are added. Each callback turns what it gets into
    // one line of text in log, so that a test can compare a whole sequence, order included, in one
    // go.
    void SetUp() override {
        EngineFixture::SetUp();
        runScene();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // Coordinates are cut to whole numbers to keep the lines short, so a finger at 10, 20
        // reads "10,20". The callbacks below capture this lambda by copy, because the local one is
        // gone once SetUp returns.
        auto note = [this](const char* phase, engine::Touch* t) {
            log.push_back(std::string(phase) + " " + std::to_string(t->getID()) + " " +
                          std::to_string(int(t->getLocation().x)) + "," +
                          std::to_string(int(t->getLocation().y)));
        };
        // Returning true claims the finger for this listener, so that its moves, its lift and its
        // cancellation are reported here as well.
        touches->onTouchBegan = [note](engine::Touch* t, engine::Event*) {
            note("began", t);
            return true;
        };
        touches->onTouchMoved = [note](engine::Touch* t, engine::Event*) { note("moved", t); };
        touches->onTouchEnded = [note](engine::Touch* t, engine::Event*) { note("ended", t); };
        touches->onTouchCancelled = [note](engine::Touch* t, engine::Event*) {
            note("cancelled", t);
        };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode code, engine::Event*) {
            // Other keys leave no trace in the log.
            if (code == engine::KeyCode::KEY_BACK) log.push_back("back down");
        };
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            if (code == engine::KeyCode::KEY_BACK) log.push_back("back up");
        };
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
    }
    // Which fingers are down is remembered behind moxalo_touch and not in this fixture, so a test
    // that stops early could leave one down for the next test. Cancelling a finger that is not
    // down does nothing, so the ids 0 to 3 can all be cancelled blindly. A test that uses a higher
    // id has to extend the loop.
    void TearDown() override {
        for (int id = 0; id < 4; ++id) moxalo_touch(MOXALO_TOUCH_CANCELLED, id, 0, 0);
        EngineFixture::TearDown();
    }
    std::vector<std::string> log;
};

TEST_F(EntryPointsTest, FingersReachTheListenersByIdAndPhase) {
    struct Step {
        int phase, id;
        float x, y;
    };
    // Steps and expected lines need not match in number. A lift at 50,60 of a finger pressed at
    // 10,20 is two steps but three lines, as the move is reported before the lift. A cancellation
    // reports the last known place: finger 1 is cancelled with 0,0 and still reads 3,4.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    } cases[] = {
        {"a drag that lifts where it moved to",
         {{MOXALO_TOUCH_BEGAN, 0, 10, 20},
          {MOXALO_TOUCH_MOVED, 0, 30, 40},
          {MOXALO_TOUCH_ENDED, 0, 30, 40}},
         {"began 0 10,20", "moved 0 30,40", "ended 0 30,40"}},
        {"a lift elsewhere moves there first",
         {{MOXALO_TOUCH_BEGAN, 1, 10, 20}, {MOXALO_TOUCH_ENDED, 1, 50, 60}},
         {"began 1 10,20", "moved 1 50,60", "ended 1 50,60"}},
        {"two fingers at once, cancelled",
         {{MOXALO_TOUCH_BEGAN, 0, 1, 2},
          {MOXALO_TOUCH_BEGAN, 1, 3, 4},
          {MOXALO_TOUCH_CANCELLED, 1, 0, 0},
          {MOXALO_TOUCH_ENDED, 0, 1, 2}},
         {"began 0 1,2", "began 1 3,4", "cancelled 1 3,4", "ended 0 1,2"}},
        {"a finger that is not down neither moves nor lifts",
         {{MOXALO_TOUCH_MOVED, 2, 5, 5},
          {MOXALO_TOUCH_ENDED, 2, 5, 5},
          {MOXALO_TOUCH_CANCELLED, 2, 5, 5}},
         {}},
        {"a second press of a finger that is down lifts it first",
         {{MOXALO_TOUCH_BEGAN, 0, 1, 1},
          {MOXALO_TOUCH_BEGAN, 0, 9, 9},
          {MOXALO_TOUCH_ENDED, 0, 9, 9}},
         {"began 0 1,1", "ended 0 1,1", "began 0 9,9", "ended 0 9,9"}},
        {"an unknown phase does nothing", {{7, 0, 1, 1}}, {}},
    };
    // The cases run one after the other on the same engine, so each has to end with its fingers up
    // or it would change the outcome of the next.
    for (const Case& c : cases) {
        log.clear();
        for (const Step& s : c.steps) moxalo_touch(s.phase, s.id, s.x, s.y);
        EXPECT_EQ(log, c.expected) << c.what;
    }
    log.clear();
    // One call stands for the whole key stroke, the press and the release.
    moxalo_back_key();
    EXPECT_EQ(log, (std::vector<std::string>{"back down", "back up"}));
}

TEST_F(EntryPointsTest, ANewSurfaceSizeWaitsForTheFingersAndForTheGame) {
    // The application is not handed to anyone: constructing it is enough for the entry points to
    // find it.
    SizeRecordingApp app;
    moxalo_touch(MOXALO_TOUCH_BEGAN, 0, 10, 10);
    // The call only notes the new size. The offer to the application is made from moxalo_frame,
    // which is why each check below runs a frame first.
    moxalo_resize_view(1200, 900);
    moxalo_frame(testing_support::kFrame);
    EXPECT_TRUE(app.offered.empty()) << "a finger down keeps the layout it started on";
    moxalo_touch(MOXALO_TOUCH_ENDED, 0, 10, 10);
    app.accept = false;  // a screen open over the home screen keeps its size for now
    moxalo_frame(testing_support::kFrame);
    // Each frame repeats the offer while it is refused, so two frames make two offers.
    moxalo_frame(testing_support::kFrame);
    ASSERT_EQ(app.offered.size(), 2u);
    app.accept = true;
    moxalo_frame(testing_support::kFrame);
    // The first frame after accept is set makes the third offer, which is taken. This second one
    // must add nothing, so the count stays at 3.
    moxalo_frame(testing_support::kFrame);
    EXPECT_EQ(app.offered.size(), 3u) << "taken once, then no longer offered";
    int width = 0, height = 0;
    moxalo_view_size(&width, &height);
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 900);
    moxalo_resize_view(1200, 900);  // the size it has: nothing to offer
    moxalo_frame(testing_support::kFrame);
    EXPECT_EQ(app.offered.size(), 3u);
}

}  // namespace
