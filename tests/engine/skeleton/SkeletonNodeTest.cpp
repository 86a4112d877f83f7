/*
 * Loads small skeletons from files in a scratch directory and checks what the resulting nodes
 * draw, how their poses move with time and what happens when loading fails. The fixture writes the
 * atlas and JSON files, puts a texture in the cache in place of the atlas page and captures log
 * lines. The tests move time on either by calling update() by hand or by running frames with the
 * node in a scene, then read back bones, bounds, draw calls or pixels. Renderers are locals that
 * the Director is pointed at, so a test clears that pointer again after its frames have run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SkeletonFixtures.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/EncryptDecrypt.h"
#include "engine/skeleton/SkeletonNode.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::RecordingRenderer;

namespace {

// "move" turns the arm 0 to 100 degrees in 1 s; "blink" shows the closed eye for
// 0.5 s and then nothing.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body", "color": "ff000080"},
    {"name": "eye", "bone": "arm", "attachment": "eye"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 64, "height": 32}},
    "eye": {"eye": {"x": 20, "width": 16, "height": 16}, "eye-closed": {"x": 20, "width": 16, "height": 4}}
  }},
  "animations": {
    "move": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}}},
    "blink": {"slots": {"eye": {"attachment": [{"time": 0, "name": "eye-closed"}, {"time": 0.5, "name": null}]}}}
  }
})";

// The tests pass this one byte both to scrambled() and to the keyed createWithFile, which has to
// undo with it what scrambled() did.
const unsigned char kKey = 0xa7;

// Takes its text by value and changes that copy in place, so the constants passed in stay as they
// are. The length is passed explicitly, so a zero byte in the result does not cut it short.
std::string scrambled(std::string text) {
    encryptDecrypt(reinterpret_cast<unsigned char*>(text.data()), int(text.size()), kKey);
    return text;
}

class SkeletonNodeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process can reuse the name because TearDown removes the directory.
        _dir = std::filesystem::temp_directory_path() /
               ("moxalo_skeleton_node_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        atlasPath = write("a.atlas", skeleton_fixtures::kAtlas);
        jsonPath = write("a.json", kSkeleton);
        scrambledPath = write("s.json", scrambled(kSkeleton));
        page =
            Texture2D::createWithPixels(256, 128, std::vector<uint8_t>(size_t(256) * 128 * 4, 255));
        // No page.png is ever written: the atlas page is found through this cache entry, under the
        // path the image would have beside the atlas. The drawing test relies on it when it
        // compares the texture pointer with page.
        TextureCache::getInstance()->addTexture((_dir / "page.png").string(), page);
        setLogToStderr(false);
        // The lambda captures nothing and gets the fixture back through the self argument, so the
        // sink must be cleared before the fixture is destroyed.
        setLogSink([](const std::string& line,
                      void* self) { static_cast<SkeletonNodeTest*>(self)->lines.push_back(line); },
                   this);
    }
    void TearDown() override {
        setLogSink(nullptr, nullptr);
        setLogToStderr(true);
        EngineFixture::TearDown();
        // Nodes the tests created and did not keep are still held by the pool. Draining it lets
        // them go before the texture entry and the files are removed.
        AutoreleasePool::current().drain();
        TextureCache::getInstance()->removeTextureForKey((_dir / "page.png").string());
        std::filesystem::remove_all(_dir);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (_dir / name).string();
        // Binary mode keeps scrambled bytes from being altered as line ends. The temporary stream
        // closes at the end of the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path _dir;
    std::string atlasPath, jsonPath, scrambledPath;
    Texture2D* page = nullptr;
    std::vector<std::string> lines;
};

TEST_F(SkeletonNodeTest, DrawsItsSlotsAsTexturedTrianglesInTheirColours) {
    Scene* scene = runScene();
    SkeletonNode* node = SkeletonNode::createWithFile(jsonPath, atlasPath, 1);
    ASSERT_TRUE(node->isLoaded()) << node->getLoadError();
    node->setPosition(100, 50);
    node->setOpacity(128);
    scene->addChild(node);
    RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    frames(1);
    Director::getInstance()->setRenderer(nullptr);

    // Both slots use the one page: one call, four vertices each.
    ASSERT_EQ(renderer.draws.size(), 1u);
    const RecordingRenderer::Draw& call = renderer.draws[0];
    EXPECT_EQ(call.texture, page);
    ASSERT_EQ(call.vertices.size(), 8u);
    // The 64 x 32 body is centred on the root bone, so its corner is (100 - 32, 50 - 16) and the
    // opposite one, vertex 2, is (100 + 32, 50 + 16).
    EXPECT_EQ(call.vertices[0].position, Vec2(68, 34));  // body's bottom-left
    EXPECT_EQ(call.vertices[2].position, Vec2(132, 66));
    // The slot's alpha 0x80 is 128 and the node's opacity is 128: 128 * 128 / 255 gives 64. The
    // eye slot names no colour, so it stays white and takes the node's 128 alone.
    EXPECT_EQ(call.vertices[0].color, Color4B(255, 0, 0, 64));  // slot red at half, node at half
    EXPECT_EQ(call.vertices[4].color, Color4B(255, 255, 255, 128));
    // The arm sits on the root, so the eye's centre is at (120, 50), and half of 16 comes off each
    // way.
    EXPECT_EQ(call.vertices[4].position, Vec2(112, 42));  // eye at x 20, 16 x 16
    EXPECT_FLOAT_EQ(call.vertices[1].texCoord.y, 0);
    EXPECT_FLOAT_EQ(call.vertices[2].texCoord.x, 64.0f / 256);
}

TEST_F(SkeletonNodeTest, AdvancesOnStageEveryFrameAndByHand) {
    SkeletonNode* node = SkeletonNode::createWithFile(jsonPath, atlasPath);
    node->retain();  // outlives the frames it spends off stage
    ASSERT_TRUE(node->setAnimation(0, "move", true));
    node->update(0.05f);  // off stage only explicit steps count
    // 0.05 s at 100 degrees a second. The ten frames run below must leave this at 5, because the
    // node is in no scene yet.
    EXPECT_NEAR(node->findBone("arm")->getRotation(), 5, 1e-3);
    EXPECT_NEAR(node->findBone("arm")->getA(), std::cos(5 * float(M_PI) / 180), 1e-5);
    frames(10);
    EXPECT_NEAR(node->findBone("arm")->getRotation(), 5, 1e-3);

    Scene* scene = runScene();  // one frame
    scene->addChild(node);
    frames(30);
    // 30 frames of 1/60 s add 50 degrees to the 5 stepped by hand. At time scale 2 the next 6
    // frames count as 0.2 s and add 20 more, which gives 75.
    EXPECT_NEAR(node->findBone("arm")->getRotation(), 55, 1e-2);
    node->setTimeScale(2);
    frames(6);
    EXPECT_NEAR(node->findBone("arm")->getRotation(), 75, 1e-2);
    node->release();
}

TEST_F(SkeletonNodeTest, HoldsWhileAnOpaqueScreenCoversItAndGoesOnWhereItWas) {
    Scene* scene = runScene();
    SkeletonNode* node = SkeletonNode::createWithFile(jsonPath, atlasPath);
    ASSERT_TRUE(node->setAnimation(0, "move", true));
    scene->addChild(node);
    RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    frames(12);
    auto angle = [node] { return node->findBone("arm")->getRotation(); };

    // A screen over the whole window: the skeleton is neither drawn nor posed.
    LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, 255));
    scene->addChild(cover);
    // One frame lets the cover take effect before the reference angle is read, so the check does
    // not depend on whether the pose still moved in that frame.
    frames(1);
    float held = angle();
    frames(30);
    EXPECT_NEAR(angle(), held, 1e-3);
    // Many frames have been drawn by now, so a count of one also relies on the recorder keeping
    // just the latest frame's draws.
    ASSERT_EQ(renderer.draws.size(), 1u) << "only the screen over it is drawn";
    EXPECT_TRUE(node->isCovered());

    // One that lets it show through does not hold it.
    cover->setOpacity(200);
    // A single frame turns the arm by about 1.67 degrees, so the margin of 1 below is passed even
    // if only one of these two frames moves it.
    frames(2);
    EXPECT_GT(angle(), held + 1);
    cover->setOpacity(255);
    frames(2);
    held = angle();
    frames(10);
    EXPECT_NEAR(angle(), held, 1e-3);

    // Uncovered, it goes on from where it was held.
    cover->removeFromParent();
    // This frame notices that the cover is gone and does not yet move the arm. Only the 18 after
    // it count in the sum below, 18 * 100 / 60 = 30 degrees; folding the two calls into one count
    // would break the match.
    frames(1);
    frames(18);
    EXPECT_FALSE(node->isCovered());
    EXPECT_NEAR(angle(), held + 18 * 100.0f / 60, 1e-2);
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(SkeletonNodeTest, BoundsFollowTheAttachmentsShownInNodeAndParentSpace) {
    SkeletonNode* node = SkeletonNode::createWithFile(jsonPath, atlasPath);
    node->setPosition(100, 50);
    node->setScale(2);
    // The eye spans x 12 to 28 and y -8 to 8, which lies inside the body, so the union is the
    // body's own rectangle. The parent-space box doubles it and then adds the position: -32 * 2 +
    // 100 = 36 and -16 * 2 + 50 = 18.
    EXPECT_EQ(node->getSkeletonBounds(), Rect(-32, -16, 64, 32));
    EXPECT_EQ(node->getBoundingBox(), Rect(36, 18, 128, 64));
    // An empty name clears the slot and still counts as success.
    EXPECT_TRUE(node->setAttachment("body", ""));
    EXPECT_EQ(node->getSkeletonBounds(), Rect(12, -8, 16, 16));  // the eye alone

    // A blink closes the eye, then hides it; the bounds go with it.
    node->setToSetupPose();
    node->setAnimation(0, "blink", false);
    node->update(0.1f);
    EXPECT_EQ(node->findSlot("eye")->getAttachment()->getName(), "eye-closed");
    // The setup pose brought the body back, and it hides the change of the eye from the bounds.
    // Clearing it again leaves the closed eye, 4 high and so from y -2 to 2.
    EXPECT_EQ(node->getSkeletonBounds(), Rect(-32, -16, 64, 32));
    EXPECT_TRUE(node->setAttachment("body", ""));
    EXPECT_EQ(node->getSkeletonBounds(), Rect(12, -2, 16, 4));
    // Brings the track to 0.6 s, past the null key at 0.5 s. With both slots empty the bounds
    // collapse to the zero rectangle.
    node->update(0.5f);
    EXPECT_EQ(node->findSlot("eye")->getAttachment(), nullptr);
    EXPECT_EQ(node->getSkeletonBounds(), Rect::ZERO);
}

TEST_F(SkeletonNodeTest, TheScrambledLoaderPassesOnlyTheSkeletonThroughTheKey) {
    SkeletonNode* node = SkeletonNode::createWithFile(kKey, scrambledPath, atlasPath, 1);
    ASSERT_TRUE(node->isLoaded()) << node->getLoadError();
    EXPECT_TRUE(node->findSlot("eye"));

    // The plain file through the key is garbage.
    SkeletonNode* plain = SkeletonNode::createWithFile(kKey, jsonPath, atlasPath, 1);
    EXPECT_FALSE(plain->isLoaded());
    // rfind with position 0 can match only at the start, so this is a prefix test: the error must
    // begin with the file's path, whatever detail the parser adds after it.
    EXPECT_EQ(plain->getLoadError().rfind(jsonPath + ": malformed JSON", 0), 0u)
        << plain->getLoadError();

    // A scrambled atlas is not unscrambled: the atlas stays plain text.
    std::string scrambledAtlas = write("s.atlas", scrambled(skeleton_fixtures::kAtlas));
    EXPECT_FALSE(SkeletonNode::createWithFile(kKey, scrambledPath, scrambledAtlas, 1)->isLoaded());

    // Scale 2 doubles the lengths.
    SkeletonNode* large = SkeletonNode::createWithFile(kKey, scrambledPath, atlasPath, 2);
    EXPECT_EQ(large->getSkeletonBounds(), Rect(-64, -32, 128, 64));
}

TEST_F(SkeletonNodeTest, UnreadableFilesLeaveAnEmptyNodeThatIgnoresCalls) {
    std::string broken = write("broken.json", "{\"bones\": [");
    std::string missing = (_dir / "missing.json").string();
    struct Case {
        std::string json, atlas, logged;
    };
    // Each case pairs a JSON and an atlas path with the start of the one log line expected. Only
    // one of the two files is bad in each, so the message shows which one was blamed.
    const Case cases[] = {
        {missing, atlasPath, "SkeletonNode: Unable to read skeleton file: " + missing},
        {jsonPath, (_dir / "none.atlas").string(),
         "SkeletonNode: Unable to read atlas file: " + (_dir / "none.atlas").string()},
        {broken, atlasPath, "SkeletonNode: " + broken + ": malformed JSON"},
    };
    Scene* scene = runScene();
    RecordingRenderer renderer;
    for (const Case& c : cases) {
        for (bool keyed : {false, true}) {
            SCOPED_TRACE(c.logged + (keyed ? " (keyed)" : ""));
            // The sink keeps appending, so the list is emptied before each load for the count of
            // exactly one line to hold.
            lines.clear();
            SkeletonNode* node = keyed ? SkeletonNode::createWithFile(kKey, c.json, c.atlas, 1)
                                       : SkeletonNode::createWithFile(c.json, c.atlas, 1);
            EXPECT_FALSE(node->isLoaded());
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
            EXPECT_EQ(node->setAnimation(0, "move", true), nullptr);
            EXPECT_EQ(node->addAnimation(0, "move", true), nullptr);
            EXPECT_EQ(node->findSlot("eye"), nullptr);
            EXPECT_FALSE(node->setAttachment("eye", "eye"));
            // The null entry is what the failed setAnimation returns, so a caller that chains the
            // two calls without a check must get through.
            node->setTrackEndListener(nullptr, [](int) {});
            node->update(0.1f);
            EXPECT_EQ(node->getBoundingBox(), Rect::ZERO);
            scene->addChild(node);
            Director::getInstance()->setRenderer(&renderer);
            frames(2);
            Director::getInstance()->setRenderer(nullptr);
            EXPECT_TRUE(renderer.draws.empty());
            node->removeFromParent();
        }
    }
}

TEST_F(SkeletonNodeTest, AnEndListenerMayRemoveTheNodeDuringItsUpdate) {
    Scene* scene = runScene();
    SkeletonNode* node = SkeletonNode::createWithFile(jsonPath, atlasPath);
    scene->addChild(node);
    // The reaction pattern: a new track per animation and a check of the counter.
    int counter = 41;
    int ended = -1;
    // The counter is raised before the call, so the track is 42 and the listener compares against
    // the same value. The animation ends at 0.5 s, well within the second run below.
    TrackEntry* entry = node->setAnimation(++counter, "blink", false);
    node->setTrackEndListener(entry, [&, node](int track) {
        ended = track;
        // Takes the node out of the scene, and drops the scene's reference to it, while the node's
        // own update is still on the call stack. The update must not depend on that reference once
        // the listener returns.
        if (track == counter) node->removeFromParent();
    });
    seconds(1);
    EXPECT_EQ(ended, 42);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(SkeletonNodeTest, NodesMadeFromTheSameDataPoseApart) {
    // The shared pointer takes ownership of the atlas that createFromFile returns as a raw
    // pointer.
    SkeletonJson reader(std::shared_ptr<const TextureAtlas>(
        TextureAtlas::createFromFile(atlasPath, true, nullptr)));
    std::shared_ptr<const SkeletonData> data = reader.readSkeletonDataFile(jsonPath);
    ASSERT_TRUE(data);
    SkeletonNode* a = SkeletonNode::createWithData(data);
    SkeletonNode* b = SkeletonNode::createWithData(data);
    a->setAnimation(0, "move", false);
    a->update(0.5f);
    // Half a second of "move" is 50 degrees. The other node stays at 0 because the pose belongs to
    // the node and only the data is shared.
    EXPECT_NEAR(a->findBone("arm")->getRotation(), 50, 1e-3);
    EXPECT_FLOAT_EQ(b->findBone("arm")->getRotation(), 0);
    EXPECT_FALSE(SkeletonNode::createWithData(nullptr)->isLoaded());
}

TEST_F(SkeletonNodeTest, NodesFromTheSameFilesShareOneReadingWhileOneOfThemLives) {
    // Compares by address: equal pointers mean one reading is shared, where equal contents could
    // also come from reading the files twice.
    auto dataOf = [](SkeletonNode* node) { return &node->getSkeleton()->getData(); };
    // Held by a reference of its own, so the reading stays alive until first is cleared below. The
    // other nodes here are left to the autorelease pool.
    RefPtr<SkeletonNode> first(SkeletonNode::createWithFile(kKey, scrambledPath, atlasPath, 1));
    ASSERT_TRUE(first->isLoaded());
    SkeletonNode* again = SkeletonNode::createWithFile(kKey, scrambledPath, atlasPath, 1);
    EXPECT_EQ(dataOf(again), dataOf(first.get()));
    again->setAnimation(0, "move", false);
    again->update(0.5f);
    EXPECT_FLOAT_EQ(first->findBone("arm")->getRotation(), 0) << "each poses on its own";
    // Another scale or reading is data of its own.
    EXPECT_NE(dataOf(SkeletonNode::createWithFile(kKey, scrambledPath, atlasPath, 2)),
              dataOf(first.get()));
    EXPECT_NE(dataOf(SkeletonNode::createWithFile(jsonPath, atlasPath, 1)), dataOf(first.get()));

    // Once the last node is gone the files are read again: a changed file shows.
    first = nullptr;
    // Clearing first is not enough, since again is still in the pool and would keep the old data
    // alive. The drain must come before the new node is created.
    AutoreleasePool::current().drain();
    std::string renamed = kSkeleton;
    // Renames the bone wherever it is mentioned, so the slot and the animation still refer to a
    // bone that exists. The step of 6 is the length of "limb" with its quotes, which puts the
    // search just past the replacement.
    for (size_t at = 0; (at = renamed.find("\"arm\"", at)) != std::string::npos; at += 6)
        renamed.replace(at, 5, "\"limb\"");
    write("s.json", scrambled(renamed));
    SkeletonNode* fresh = SkeletonNode::createWithFile(kKey, scrambledPath, atlasPath, 1);
    EXPECT_TRUE(fresh->findBone("limb")) << fresh->getLoadError();
    EXPECT_FALSE(fresh->findBone("arm"));
}

// Drawn for real: the image of a region stands upright whether or not the atlas
// stored it turned, and the page's rows run from the top.
TEST_F(SkeletonNodeTest, RegionsDrawUprightThroughTheSdlRenderer) {
    // An 8 x 4 page: at x 0..3 an image red above blue; at x 4..7 the same image
    // stored turned clockwise, so red on the right and blue on the left.
    std::vector<uint8_t> pixels(size_t(8) * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            bool red = x < 4 ? y < 2 : x >= 6;
            uint8_t* p = &pixels[size_t(y * 8 + x) * 4];
            // Green is never set and stays 0 from the vector's initial fill, so a pixel is pure
            // red or pure blue.
            p[0] = red ? 255 : 0;
            p[2] = red ? 0 : 255;
            p[3] = 255;
        }
    Texture2D* image = Texture2D::createWithPixels(8, 4, std::move(pixels));
    // Without smoothing, the 4 x 4 images enlarged to 40 x 40 keep a hard edge between red and
    // blue instead of blending across it.
    image->setAntiAlias(false);
    TextureCache::getInstance()->addTexture((_dir / "updown.png").string(), image);
    std::string atlas =
        write("updown.atlas",
              "updown.png\nsize: 8,4\nfilter: Nearest,Nearest\nplain\n  xy: 0,0\n  size: 4,4\n"
              "turned\n  rotate: true\n  xy: 4,0\n  size: 4,4\n");
    std::string json = write("updown.json", R"({"bones": [{"name": "root"}],
        "slots": [{"name": "a", "bone": "root", "attachment": "plain"}, {"name": "b", "bone": "root", "attachment": "turned"}],
        "skins": {"default": {"a": {"plain": {"x": -25, "width": 40, "height": 40}},
                              "b": {"turned": {"x": 25, "width": 40, "height": 40}}}}})");
    Scene* scene = runScene();
    SkeletonNode* node = SkeletonNode::createWithFile(json, atlas);
    ASSERT_TRUE(node->isLoaded()) << node->getLoadError();
    // The regions are centred 25 to either side, so they cover x 5 to 45 and x 55 to 95, both at y
    // 30 to 70. The columns probed below, 25 and 75, are their middles.
    node->setPosition(50, 50);
    scene->addChild(node);
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(100, 100);
    ASSERT_TRUE(renderer);
    Director::getInstance()->setRenderer(renderer.get());
    frames(1);
    Director::getInstance()->setRenderer(nullptr);
    int width = 0, height = 0;
    std::vector<uint8_t> shot = renderer->readPixels(width, height);
    ASSERT_EQ(width, 100);
    // Rows of the shot run from the top: row 40 is y 60 (upper half), row 60 is y 40.
    auto at = [&](int x, int row) {
        // Only red and blue are taken from the shot, at four bytes a pixel. Green and alpha are
        // filled in as constants, so the comparisons below say nothing about them.
        return Color4B(shot[size_t(row * 100 + x) * 4], 0, shot[size_t(row * 100 + x) * 4 + 2],
                       255);
    };
    for (int x : {25, 75}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(x, 40), Color4B(255, 0, 0, 255));
        EXPECT_EQ(at(x, 60), Color4B(0, 0, 255, 255));
    }
    EXPECT_EQ(at(50, 50), Color4B(0, 0, 0, 255));  // between the two regions
}

}  // namespace
