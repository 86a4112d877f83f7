// The Animal Fun screens on the built asset tree, driven through the real touch
// dispatch: the menu's grey press and its release, the animal's busy state and
// track counter, and a soak of 10,000 taps and swipes on one animal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/SkeletonNode.h"
#include "screens/animalfun/AnimalFunGameLayer.h"
#include "screens/animalfun/AnimalFunSelectionLayer.h"
#include "screens/animalfun/AnimalNode.h"
#include "screens/animalfun/SkeletonHitTesting.h"
#include "src/ui/UiFixture.h"
#include "ui/Spinwheel.h"

namespace {

using engine::Vec2;

class AnimalFunScreensTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(
            std::string(MOXALO_TEST_BIN_DIR) + "/assets/");
    }
    template <typename Layer>
    Layer* show(engine::Scene* scene) {
        engine::Director::getInstance()->replaceScene(scene);
        frames(1);
        auto* layer = dynamic_cast<Layer*>(scene->getChildren().front());
        EXPECT_TRUE(layer);
        seconds(0.5f);  // opened: touches reach the screen
        return layer;
    }
    // The window point at the middle of what a slot shows now.
    static Vec2 middleOf(engine::SkeletonNode* node, const std::string& slot) {
        engine::Rect r = Game::spAttachment_getRect(node->findSlot(slot));
        return node->convertToWorldSpace(Vec2(r.getMidX(), r.getMidY()));
    }
    static Vec2 middleOf(engine::Node* node, const engine::Rect& boxInParent) {
        return node->getParent()->convertToWorldSpace(
            Vec2(boxInParent.getMidX(), boxInParent.getMidY()));
    }
    static bool hasSpinner(engine::Node* layer) {
        for (engine::Node* child : layer->getChildren())
            if (dynamic_cast<Game::Spinwheel*>(child)) return true;
        return false;
    }
};

TEST_F(AnimalFunScreensTest, TheMenuGreysThePressedAnimalAndOpensItOnRelease) {
    auto* menu =
        show<Game::AnimalFunSelectionLayer>(Game::AnimalFunSelectionLayer::createScene(true));
    ASSERT_EQ(menu->getMenuAnimals().size(), 7u);
    engine::SkeletonNode* lion = menu->getMenuAnimals()[3];
    EXPECT_EQ(lion->getTag(), int(Game::AnimalFunAnimals::Lion));
    Vec2 onLion = middleOf(lion, lion->getBoundingBox());

    touchDown(onLion);
    EXPECT_EQ(lion->getColor(), engine::Color3B::GRAY);
    touchMove(Vec2(onLion.x, 790));
    touchUp();  // off the lion, onto nothing
    EXPECT_EQ(lion->getColor(), engine::Color3B::WHITE);
    EXPECT_FALSE(hasSpinner(menu));

    tap(onLion);
    EXPECT_EQ(lion->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(hasSpinner(menu));
    // While the spinner shows, the play screen's pictures decode off the frame
    // thread, so the frame that builds it decodes none.
    auto* cache = engine::TextureCache::getInstance();
    while (cache->getPreparingCount() > 0) cache->update(nullptr);
    EXPECT_TRUE(cache->getTextureForKey("textures/animal_fun_screen/animalfunbg_lion.webp"));
    EXPECT_TRUE(cache->getTextureForKey("animations/animal_fun_screen/lion/lion.png"));
    seconds(1);
    auto* scene = engine::Director::getInstance()->getRunningScene();
    auto* game = dynamic_cast<Game::AnimalFunGameLayer*>(scene->getChildren().front());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->getAnimal(), Game::AnimalFunAnimals::Lion);
}

TEST_F(AnimalFunScreensTest, AReactionBlocksTouchesAndTheDefaultReturnsOnANewerTrack) {
    auto* game = show<Game::AnimalFunGameLayer>(
        Game::AnimalFunGameLayer::createScene(Game::AnimalFunAnimals::Kangaroo));
    Game::AnimalNode* kangaroo = game->getAnimalNode();
    ASSERT_TRUE(kangaroo && kangaroo->getSkeleton()->isLoaded());
    EXPECT_EQ(kangaroo->getDefaultAnimationName(), "defualt");
    int counter = kangaroo->getAnimationCounter();
    EXPECT_TRUE(kangaroo->getSkeleton()->getCurrent(counter));

    engine::SkeletonNode* before = kangaroo->getSkeleton();
    Vec2 body = middleOf(before, "body");
    touchDown(body);
    touchMove(body + Vec2(0, 300));  // upwards: "top_tap"
    EXPECT_TRUE(kangaroo->isBusy());
    EXPECT_EQ(kangaroo->getAnimationCounter(), counter + 1);
    engine::TrackEntry* reaction = kangaroo->getSkeleton()->getCurrent(counter + 1);
    ASSERT_TRUE(reaction);
    EXPECT_EQ(reaction->getAnimation().getName(), "top_tap");
    touchUp();

    // A touch while busy is not taken: nothing changes, also after it ends.
    tap(middleOf(kangaroo->getSkeleton(), "head"));
    EXPECT_EQ(kangaroo->getAnimationCounter(), counter + 1);

    seconds(reaction->getAnimation().getDuration() + 0.2f);
    EXPECT_FALSE(kangaroo->isBusy());
    EXPECT_EQ(kangaroo->getAnimationCounter(), counter + 2);
    EXPECT_EQ(kangaroo->getSkeleton()->getCurrent(counter + 2)->getAnimation().getName(),
              "defualt");
    EXPECT_EQ(kangaroo->getChildren().size(), 1u);  // one skeleton at a time
}

// Where the rectangles of two body parts overlap, the part tested first plays:
// the kangaroo's head before its body, the rabbit's body before its head, the
// parrot's legs before its body.
TEST_F(AnimalFunScreensTest, WhereTwoPartsOverlapThePartTestedFirstPlays) {
    struct Case {
        Game::AnimalFunAnimals animal;
        const char *first, *later, *reaction;
    } cases[] = {
        {Game::AnimalFunAnimals::Kangaroo, "head", "body", "head_tap"},
        {Game::AnimalFunAnimals::Rabbit, "body", "head", "body_tap"},
        {Game::AnimalFunAnimals::Parrot, "right Lage pic", "Body", "leg_tap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reaction);
        auto* game =
            show<Game::AnimalFunGameLayer>(Game::AnimalFunGameLayer::createScene(c.animal));
        engine::SkeletonNode* skeleton = game->getAnimalNode()->getSkeleton();
        engine::Rect a = Game::spAttachment_getRect(skeleton->findSlot(c.first));
        engine::Rect b = Game::spAttachment_getRect(skeleton->findSlot(c.later));
        engine::Rect both(std::max(a.getMinX(), b.getMinX()), std::max(a.getMinY(), b.getMinY()), 0,
                          0);
        both.size = engine::Size(std::min(a.getMaxX(), b.getMaxX()) - both.origin.x,
                                 std::min(a.getMaxY(), b.getMaxY()) - both.origin.y);
        ASSERT_GT(both.size.width, 0);
        ASSERT_GT(both.size.height, 0);
        tap(skeleton->convertToWorldSpace(Vec2(both.getMidX(), both.getMidY())));
        Game::AnimalNode* node = game->getAnimalNode();
        ASSERT_TRUE(node->isBusy());
        EXPECT_EQ(
            node->getSkeleton()->getCurrent(node->getAnimationCounter())->getAnimation().getName(),
            c.reaction);
    }
}

// The address sanitizer keeps freed blocks in quarantine, so resident memory
// grows there without a leak; its own leak check at exit stands in for the
// measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreedMemoryIsKept = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreedMemoryIsKept = true;
#else
constexpr bool kFreedMemoryIsKept = false;
#endif
#else
constexpr bool kFreedMemoryIsKept = false;
#endif

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(AnimalFunScreensTest, TenThousandTapsAndSwipesKeepMemoryFlat) {
    auto* game = show<Game::AnimalFunGameLayer>(
        Game::AnimalFunGameLayer::createScene(Game::AnimalFunAnimals::Monkey));
    Game::AnimalNode* monkey = game->getAnimalNode();
    ASSERT_TRUE(monkey && monkey->getSkeleton()->isLoaded());
    const char* parts[] = {"Head", "Stomach", "leftlageU"};
    const Vec2 swipes[] = {{-400, 0}, {400, 0}, {0, 300}, {0, -300}};
    Vec2 centre(800, 400);

    using Clock = std::chrono::steady_clock;
    double slowestFrame = 0;
    auto frame = [&] {
        auto start = Clock::now();
        frames(1);
        slowestFrame = std::max(
            slowestFrame, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    constexpr int kGestures = 10000, kWarmUp = 1000;
    long warm = 0;
    int reactions = 0;
    for (int i = 0; i < kGestures; ++i) {
        if (i == kWarmUp) warm = residentKilobytes();
        int before = monkey->getAnimationCounter();
        if (i % 7 < 3) {
            tap(middleOf(monkey->getSkeleton(), parts[i % 7]));
        } else {
            touchDown(centre);
            for (int step = 1; step <= 3; ++step)
                touchMove(centre + swipes[i % 7 - 3] * (step / 3.0f));
            touchUp();
        }
        if (monkey->getAnimationCounter() != before) ++reactions;
        // A child's rhythm at its quickest: a few frames between gestures, so that
        // most land during a reaction and some just after one.
        for (int f = 0; f < 1 + i % 12; ++f) frame();
    }
    long end = residentKilobytes();
    printf(
        "soak: %d gestures, %d reactions, track index %d, resident %ld kB after %d gestures, "
        "%ld kB at the end, slowest frame %.2f ms\n",
        kGestures, reactions, monkey->getAnimationCounter(), warm, kWarmUp, end, slowestFrame);
    EXPECT_GT(reactions, 500);
    EXPECT_GT(monkey->getAnimationCounter(), 2 * reactions - 2);
    EXPECT_EQ(monkey->getChildren().size(), 1u);
    if (!kFreedMemoryIsKept) {
        EXPECT_LT(end - warm, 4096) << "memory grows with the gestures";
    }
}

}  // namespace
