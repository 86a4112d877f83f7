/*
 * Reads skeleton JSON into SkeletonData, builds a Skeleton over it and compares the outcome with
 * numbers worked out by hand: bone matrices, attachment vertices, texture coordinates and bounds.
 * Several tests share one three-bone document, which they edit as a Json::Value and write back to
 * text before loading. Where world positions are checked, updateWorldTransform runs first, because
 * vertices are computed from the bones' world matrices. The later tests feed in broken documents
 * and check the error text, then read plain and scrambled files from a temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "SkeletonFixtures.h"
#include "engine/skeleton/BoundingBoxAttachment.h"
#include "engine/skeleton/EncryptDecrypt.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/WeightedMeshAttachment.h"

using namespace engine;
using skeleton_fixtures::load;
using skeleton_fixtures::loadJson;
using skeleton_fixtures::parse;

namespace {

// root at the origin; arm 10 along it, turned 90 degrees and stretched twice along
// its own x; hand 5 along the arm and 1 across it, turned back by 90 degrees.
const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "scaleX": 2, "length": 7},
    {"name": "hand", "parent": "arm", "x": 5, "y": 1, "rotation": -90}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body", "color": "ff000080"},
    {"name": "eye", "bone": "arm", "attachment": "eye"},
    {"name": "hit", "bone": "hand"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 64, "height": 32}},
    "eye": {"eye": {"width": 16, "height": 16}, "eye-closed": {"width": 16, "height": 4}},
    "hit": {"box": {"type": "boundingbox", "vertices": [0, 0, 4, 0, 4, 4]}}
  }}
})";

// Expected world transform of a bone. A point (px, py) in the bone lands at (a * px + b * py + x,
// c * px + d * py + y).
struct Matrix {
    float a, b, c, d, x, y;
};

void expectBone(const Bone& bone, Matrix m) {
    // Adds the bone's name to a failure, since the same six checks run for several bones.
    SCOPED_TRACE(bone.getData().name);
    EXPECT_NEAR(bone.getA(), m.a, 1e-5);
    EXPECT_NEAR(bone.getB(), m.b, 1e-5);
    EXPECT_NEAR(bone.getC(), m.c, 1e-5);
    EXPECT_NEAR(bone.getD(), m.d, 1e-5);
    EXPECT_NEAR(bone.getWorldX(), m.x, 1e-4);
    EXPECT_NEAR(bone.getWorldY(), m.y, 1e-4);
}

// Returns the slot's vertices as x, y pairs. The attachment says how many floats it will write,
// and the buffer must have that size before the raw pointer is handed over. The slot must show an
// attachment, because the pointer is used unchecked.
std::vector<float> worldVertices(const Slot& slot) {
    std::vector<float> out(size_t(slot.getAttachment()->getWorldVerticesLength()));
    slot.getAttachment()->computeWorldVertices(slot, out.data());
    return out;
}

void expectVertices(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A length mismatch has to stop here, or the loop would read past the end of expected. The
    // fatal check leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << "float " << i;
}

TEST(SkeletonJsonTest, SetupPoseWorldTransformsFollowTheParentChain) {
    auto data = load(kSkeleton);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    expectBone(skeleton.getBones()[0], {1, 0, 0, 1, 0, 0});
    // arm: rotation 90 with scale (2, 1).
    expectBone(skeleton.getBones()[1], {0, -1, 2, 0, 10, 0});
    // hand: (5, 1) in the arm is (10 - 1, 0 + 10); the turns cancel, the arm's
    // stretch now lies along world y.
    expectBone(skeleton.getBones()[2], {1, 0, 0, 2, 9, 10});
    // The hand has scale 1 itself. Its y axis points along the arm's x axis, so it inherits the
    // arm's stretch of 2.
    EXPECT_NEAR(skeleton.getBones()[2].getWorldRotation(), 0, 1e-4);
    EXPECT_NEAR(skeleton.getBones()[2].getWorldScaleY(), 2, 1e-5);
    EXPECT_FLOAT_EQ(data->getBones()[1].length, 7);
}

TEST(SkeletonJsonTest, RootBoneTransformsFromRotationAndScale) {
    struct Case {
        float rotation, scaleX, scaleY;
        Matrix expected;
    };
    // The matrix is {cos r * scaleX, -sin r * scaleY, sin r * scaleX, cos r * scaleY}. For 180
    // degrees and scale (1, 2) that is {-1, 0, 0, -2}. Position (4, 5) comes through unchanged
    // because the root has no parent to turn or stretch it.
    const Case cases[] = {
        {0, 2, 3, {2, 0, 0, 3, 4, 5}},
        {90, 1, 1, {0, -1, 1, 0, 4, 5}},
        {180, 1, 2, {-1, 0, 0, -2, 4, 5}},
        {30, 1, 1, {0.8660254f, -0.5f, 0.5f, 0.8660254f, 4, 5}},
    };
    for (const Case& c : cases) {
        Json::Value root;
        Json::Value bone;
        bone["name"] = "root";
        bone["x"] = 4;
        bone["y"] = 5;
        bone["rotation"] = c.rotation;
        bone["scaleX"] = c.scaleX;
        bone["scaleY"] = c.scaleY;
        root["bones"].append(bone);
        auto data = loadJson(root);
        ASSERT_TRUE(data);
        Skeleton skeleton(data);
        skeleton.updateWorldTransform();
        SCOPED_TRACE(c.rotation);
        expectBone(skeleton.getBones()[0], c.expected);
    }
}

TEST(SkeletonJsonTest, SlotsShowTheirSetupAttachmentsAndColours) {
    auto data = load(kSkeleton);
    Skeleton skeleton(data);
    Slot* body = skeleton.findSlot("body");
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->getAttachment());
    EXPECT_EQ(body->getAttachment()->getType(), AttachmentType::Region);
    // Pins the numbers behind the names, so that reordering the enum fails here.
    EXPECT_EQ(int(AttachmentType::Region), 0);
    EXPECT_EQ(int(AttachmentType::BoundingBox), 1);
    EXPECT_EQ(int(AttachmentType::Mesh), 2);
    EXPECT_EQ(int(AttachmentType::WeightedMesh), 3);
    // The colour "ff000080" is read as two hex digits per channel: red 255 / 255, green 0, alpha
    // 0x80 = 128 of 255.
    EXPECT_FLOAT_EQ(body->getColor().r, 1);
    EXPECT_FLOAT_EQ(body->getColor().g, 0);
    EXPECT_NEAR(body->getColor().a, 128.0f / 255, 1e-6);
    // The skin holds a box for this slot, but the slot names no attachment, so it starts out with
    // none.
    EXPECT_EQ(skeleton.findSlot("hit")->getAttachment(), nullptr);
    EXPECT_EQ(skeleton.findSlot("Body"), nullptr);  // names are case-sensitive
    // findBone returns the address of the element in getBones, not a copy, so a change through
    // either is seen by both.
    EXPECT_EQ(skeleton.findBone("hand"), &skeleton.getBones()[2]);

    EXPECT_TRUE(skeleton.setAttachment("eye", "eye-closed"));
    EXPECT_EQ(skeleton.findSlot("eye")->getAttachment()->getName(), "eye-closed");
    // A name the skin lacks and a slot that does not exist are both reported by the return value.
    EXPECT_FALSE(skeleton.setAttachment("eye", "no-such"));
    EXPECT_FALSE(skeleton.setAttachment("no-such", "eye"));
    EXPECT_TRUE(skeleton.setAttachment("eye", ""));
    EXPECT_EQ(skeleton.findSlot("eye")->getAttachment(), nullptr);
    // Brings back the attachment named in the document, whatever was set since.
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.findSlot("eye")->getAttachment()->getName(), "eye");
}

// Builds a document with a single root bone and a single slot "s" that shows a region of the given
// size. It returns the Json::Value rather than text so that a test can still edit it, for example
// to add a "path".
Json::Value oneRegion(float x, float y, float rotation, float width, float height) {
    Json::Value root =
        parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
                                 "attachment": "body"}]})");
    // Indexing a Json::Value creates missing members, so the chain builds the skin objects on the
    // way. No "type" is set, and the attachment is then read as a region.
    Json::Value& region = root["skins"]["default"]["s"]["body"];
    region["x"] = x;
    region["y"] = y;
    region["rotation"] = rotation;
    region["width"] = width;
    region["height"] = height;
    return root;
}

TEST(SkeletonJsonTest, RegionCornersAndBoundsFollowRotationAndSign) {
    struct Case {
        const char* what;
        float x, y, rotation, width, height;
        Rect bounds;
    };
    const float r = 48 * std::sqrt(0.5f);  // (32 + 16) * cos 45
    // Turned by 45 degrees, the corner (32, -16) reaches x = 48 * cos 45, about 33.9, and (32, 16)
    // reaches the same y, so the box is square although the region is not. In the last case the
    // maximum is (-95, -45); a search for the maximum that began at 0 would wrongly stretch the
    // box to the origin.
    const Case cases[] = {
        {"plain", 0, 0, 0, 64, 32, Rect(-32, -16, 64, 32)},
        {"turned by 45 degrees: the box of the turned corners", 0, 0, 45, 64, 32,
         Rect(-r, -r, 2 * r, 2 * r)},
        {"all negative", -100, -50, 0, 10, 10, Rect(-105, -55, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = loadJson(oneRegion(c.x, c.y, c.rotation, c.width, c.height));
        Skeleton skeleton(data);
        skeleton.updateWorldTransform();
        Rect bounds = skeleton.getBounds();
        EXPECT_NEAR(bounds.getMinX(), c.bounds.getMinX(), 1e-3);
        EXPECT_NEAR(bounds.getMinY(), c.bounds.getMinY(), 1e-3);
        EXPECT_NEAR(bounds.getMaxX(), c.bounds.getMaxX(), 1e-3);
        EXPECT_NEAR(bounds.getMaxY(), c.bounds.getMaxY(), 1e-3);
    }
    // The skeleton's position moves every vertex; corners run bottom-left,
    // top-left, top-right, bottom-right.
    auto data = loadJson(oneRegion(-100, -50, 0, 10, 10));
    Skeleton skeleton(data);
    skeleton.setPosition(1, 2);
    skeleton.updateWorldTransform();
    // The left edge is -100 - 5 + 1 = -104 and the bottom edge -50 - 5 + 2 = -53.
    expectVertices(worldVertices(skeleton.getSlots()[0]),
                   {-104, -53, -104, -43, -94, -43, -94, -53});
}

TEST(SkeletonJsonTest, RegionAttachmentsFollowTheirBoneAndMapTheirRegion) {
    auto data = load(kSkeleton);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    // The 16 x 16 eye on the arm: corners (-8, -8) ... turned and stretched.
    expectVertices(worldVertices(*skeleton.findSlot("eye")), {18, -16, 2, -16, 2, 16, 18, 16});
    auto* eye = static_cast<const RegionAttachment*>(skeleton.findSlot("eye")->getAttachment());
    // The eye starts at (64, 0) on the 256 x 128 page and is 16 x 16. v grows down the page, so
    // the bottom-left corner gets v2 = 0.125 and the top-left corner gets 0.
    const float u = 64.0f / 256, u2 = 80.0f / 256, v2 = 16.0f / 128;
    expectVertices(eye->getUVs(), {u, v2, u, 0, u2, 0, u2, v2});

    // A region stored turned: its image's bottom-left lies at the page rectangle's top-left.
    Json::Value root = oneRegion(0, 0, 0, 20, 10);
    // The path chooses the atlas region, while the attachment keeps the name "body" that the slot
    // refers to.
    root["skins"]["default"]["s"]["body"]["path"] = "turned";
    auto turnedData = loadJson(root);
    Skeleton turned(turnedData);
    auto* region = static_cast<const RegionAttachment*>(turned.getSlots()[0].getAttachment());
    // Stored turned, the 20 x 10 region takes up 10 across and 20 down on the page: x from 128 to
    // 138 and y from 0 to 20. Only texture coordinates are read here, so the world transform is
    // not needed.
    const float tu = 128.0f / 256, tu2 = 138.0f / 256, tv2 = 20.0f / 128;
    expectVertices(region->getUVs(), {tu, 0, tu2, 0, tu2, tv2, tu, tv2});
}

TEST(SkeletonJsonTest, TrimmedRegionsCoverOnlyTheKeptPart) {
    // A 10 x 10 image of which the 4 x 2 part at (3, 5) from the bottom-left was kept.
    const char* atlasText =
        "p.png\nsize: 16,16\nt\n  xy: 0,0\n  size: 4,2\n  orig: 10,10\n  offset: 3,5\n";
    std::string error;
    std::shared_ptr<const TextureAtlas> atlas = TextureAtlas::parse(atlasText, "", false, &error);
    ASSERT_TRUE(atlas) << error;
    Json::Value root = oneRegion(0, 0, 0, 20, 20);  // shown twice as large
    root["skins"]["default"]["s"]["body"]["path"] = "t";
    // The load helper is tied to the fixture atlas, so this test makes its own reader for the
    // trimmed one.
    SkeletonJson reader(atlas);
    auto data = reader.readSkeletonData(skeleton_fixtures::write(root), "t.json");
    ASSERT_TRUE(data) << reader.getError();
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    // The full image would span -10 to 10 both ways. Doubled, the kept part starts 6 from the left
    // and 10 from the bottom, at (-4, 0), and measures 8 x 4, which ends at (4, 4).
    expectVertices(worldVertices(skeleton.getSlots()[0]), {-4, 0, -4, 4, 4, 4, 4, 0});
}

TEST(SkeletonJsonTest, MeshVerticesFollowTheBoneAndUseAMatchingDeformation) {
    Json::Value root = parse(kSkeleton);
    // Slot 1 is the eye on the arm, so the mesh also passes through the arm's turn and stretch.
    root["slots"][1]["attachment"] = "m";
    root["skins"]["default"]["eye"]["m"] = parse(R"({"type": "mesh", "path": "mesh",
        "vertices": [0, 0, 10, 0, 0, 10], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "hull": 3})");
    auto data = loadJson(root);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.setPosition(3, 4);
    skeleton.updateWorldTransform();
    Slot& slot = *skeleton.findSlot("eye");
    auto* mesh = static_cast<const MeshAttachment*>(slot.getAttachment());
    ASSERT_EQ(mesh->getType(), AttachmentType::Mesh);
    EXPECT_EQ(mesh->getWorldVerticesLength(), 6);
    // The document counts the hull in vertices, the mesh in floats: 3 vertices become 6.
    EXPECT_EQ(mesh->getHullLength(), 6);
    EXPECT_EQ(mesh->getTriangles(), (std::vector<int>{0, 1, 2}));
    // The document's coordinates run from 0 to 1 within the region and are mapped onto its page
    // rectangle, 32 x 32 at (96, 0). A u of 1 becomes 128 / 256.
    expectVertices(mesh->getUVs(), {96.0f / 256, 0, 128.0f / 256, 0, 96.0f / 256, 32.0f / 128});
    // Arm: x' = -y + 10, y' = 2x; then the skeleton position.
    expectVertices(worldVertices(slot), {13, 4, 13, 24, 3, 4});

    // The values replace the mesh's vertices and are not added to them. The third vertex (0, 5)
    // lands at (-5 + 10 + 3, 0 + 4) = (8, 4). Were they offsets, the second vertex would be (20,
    // 0) and land at y = 44.
    slot.getDeform() = {0, 0, 10, 0, 0, 5};  // same length: used
    expectVertices(worldVertices(slot), {13, 4, 13, 24, 8, 4});
    slot.getDeform() = {1, 1};  // another length: ignored
    expectVertices(worldVertices(slot), {13, 4, 13, 24, 3, 4});
}

TEST(SkeletonJsonTest, WeightedMeshVerticesBlendTheirBones) {
    // Each vertex is a bone count followed by index, x, y and weight for each of its bones. The
    // first vertex is half (10, 0) in the root and half (10, 0) in b2, which is (110, 0) in the
    // world: 5 + 55 = 60. The second lies wholly in b2 at (0, 5), the third at the root's origin.
    Json::Value root = parse(R"({
      "bones": [{"name": "root"}, {"name": "b2", "parent": "root", "x": 100}],
      "slots": [{"name": "s", "bone": "root", "attachment": "w"}],
      "skins": {"default": {"s": {"w": {"type": "skinnedmesh", "path": "mesh",
        "vertices": [2, 0, 10, 0, 0.5, 1, 10, 0, 0.5,   1, 1, 0, 5, 1,   1, 0, 0, 0, 1],
        "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}}}}
    })");
    auto data = loadJson(root);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    Slot& slot = skeleton.getSlots()[0];
    auto* mesh = static_cast<const WeightedMeshAttachment*>(slot.getAttachment());
    ASSERT_EQ(mesh->getType(), AttachmentType::WeightedMesh);
    EXPECT_EQ(mesh->getWorldVerticesLength(), 6);
    // A deformation holds an x, y pair for each bone influence, not for each vertex: 2 + 1 + 1
    // influences make 8 floats.
    EXPECT_EQ(mesh->getDeformLength(), 8);
    expectVertices(worldVertices(slot), {60, 0, 100, 5, 0, 0});

    // The quarter turn also takes the second vertex from (0, 5) to (-5, 0) within b2, which is
    // (95, 0) in the world.
    skeleton.findBone("b2")->setRotation(90);
    skeleton.updateWorldTransform();
    // (10, 0) in b2 is now (100, 10): half of it plus half of (10, 0).
    expectVertices(worldVertices(slot), {55, 5, 95, 0, 0, 0});
    // The new position shows in the vertices without another updateWorldTransform.
    skeleton.setPosition(-1, -1);
    expectVertices(worldVertices(slot), {54, 4, 94, -1, -1, -1});
}

TEST(SkeletonJsonTest, ScaleMultipliesLengthsButNotTurnsOrFactors) {
    auto data = skeleton_fixtures::load(kSkeleton, nullptr, 2);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->getBones()[1].x, 20);
    EXPECT_FLOAT_EQ(data->getBones()[1].length, 14);
    EXPECT_FLOAT_EQ(data->getBones()[1].rotation, 90);
    EXPECT_FLOAT_EQ(data->getBones()[1].scaleX, 2);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    // The body alone sets these bounds. The doubled eye on the arm covers x from 4 to 36 and y
    // from -32 to 32, which lies inside the body's box.
    EXPECT_EQ(skeleton.getBounds(), Rect(-64, -32, 128, 64));
    // The slot shows no attachment of its own, so the box is fetched from the skin by slot index
    // and name.
    auto* box = static_cast<const BoundingBoxAttachment*>(
        skeleton.getAttachment(skeleton.findSlotIndex("hit"), "box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getVertices(), (std::vector<float>{0, 0, 8, 0, 8, 8}));
}

using Edit = std::function<void(Json::Value&)>;

// Adds an attachment to the eye slot of the default skin.
Edit eyeAttachment(const char* name, const char* json) {
    // The lambda copies the two pointers, not the text, so the strings must outlive it. The
    // literals passed in the table below do.
    return [=](Json::Value& r) { r["skins"]["default"]["eye"][name] = parse(json); };
}

TEST(SkeletonJsonTest, BadDocumentsNameTheFileAndTheProblem) {
    // One broken document: edit spoils a copy of kSkeleton, and error is a fragment that the
    // message must contain.
    struct Case {
        const char* error;
        Edit edit;
    };
    // Some cases sit right at a limit. The bone "hand" exists but is listed after "root", so a
    // parent has to come before its children. Triangle index 3 is the first past three vertices,
    // and bone index 3 the first past three bones. A bone count of 2 needs eight numbers after it
    // and finds four. A hull of 2147483647 would overflow a 32-bit int if it were doubled into
    // floats before being compared.
    const Case cases[] = {
        {"the document must be an object",
         [](Json::Value& r) { r = Json::Value(Json::arrayValue); }},
        {"bone 'arm': parent 'nobody' not found",
         [](Json::Value& r) { r["bones"][1]["parent"] = "nobody"; }},
        {"bone 'root': parent 'hand' not found",
         [](Json::Value& r) { r["bones"][0]["parent"] = "hand"; }},
        {"bone 'arm': listed twice", [](Json::Value& r) { r["bones"][2]["name"] = "arm"; }},
        {"bone 'arm': 'x' must be a number", [](Json::Value& r) { r["bones"][1]["x"] = "ten"; }},
        {"'bones' must be an array", [](Json::Value& r) { r["bones"] = 3; }},
        {"'name' is missing", [](Json::Value& r) { r["bones"][1].removeMember("name"); }},
        {"slot 'eye': bone 'leg' not found", [](Json::Value& r) { r["slots"][1]["bone"] = "leg"; }},
        {"slot 'body': 'color' must be RRGGBBAA hex",
         [](Json::Value& r) { r["slots"][0]["color"] = "red"; }},
        {"skin 'default': slot 'nose' not found",
         [](Json::Value& r) { r["skins"]["default"]["nose"]["x"] = Json::objectValue; }},
        {"attachment 'eye' of slot 'eye': region 'gone' not found in the atlas",
         [](Json::Value& r) { r["skins"]["default"]["eye"]["eye"]["path"] = "gone"; }},
        {"unknown attachment type 'sprite'",
         [](Json::Value& r) { r["skins"]["default"]["eye"]["eye"]["type"] = "sprite"; }},
        {"'triangles' holds an index that names no vertex",
         eyeAttachment(
             "m",
             R"({"type": "mesh", "path": "mesh", "vertices": [0,0,1,0,0,1], "uvs": [0,0,1,0,0,1], "triangles": [0,1,3]})")},
        {"'uvs' and 'vertices' differ in length",
         eyeAttachment(
             "m",
             R"({"type": "mesh", "path": "mesh", "vertices": [0,0,1,0,0,1], "uvs": [0,0,1,0]})")},
        {"'vertices' names a bone that does not exist",
         eyeAttachment(
             "w",
             R"({"type": "skinnedmesh", "path": "mesh", "vertices": [1, 3, 0, 0, 1], "uvs": [0, 0]})")},
        {"'vertices' holds a bad bone count",
         eyeAttachment(
             "w",
             R"({"type": "skinnedmesh", "path": "mesh", "vertices": [2, 0, 0, 0, 1], "uvs": [0, 0]})")},
        {"'hull' counts more vertices",
         eyeAttachment(
             "m",
             R"({"type": "mesh", "path": "mesh", "vertices": [0,0], "uvs": [0,0], "hull": 2147483647})")},
        {"animation 'a': bone 'tail' not found",
         [](Json::Value& r) { r["animations"]["a"]["bones"]["tail"]["rotate"][0]["time"] = 0; }},
        {"animation 'a': bone 'arm': the key frames of 'rotate' are not in time order",
         [](Json::Value& r) {
             r["animations"]["a"]["bones"]["arm"]["rotate"] =
                 parse(R"([{"time": 1}, {"time": 0.5}])");
         }},
        {"a key frame of 'rotate' has a negative time",
         [](Json::Value& r) {
             r["animations"]["a"]["bones"]["arm"]["rotate"] = parse(R"([{"time": -1}])");
         }},
        {"a key frame of 'translate' has no 'time'",
         [](Json::Value& r) {
             r["animations"]["a"]["bones"]["arm"]["translate"] = parse(R"([{"x": 1}])");
         }},
        {"'curve' must be",
         [](Json::Value& r) {
             // Two numbers are too few for the two control points of a bezier, which take four.
             r["animations"]["a"]["bones"]["arm"]["rotate"] =
                 parse(R"([{"time": 0, "curve": [1, 2]}])");
         }},
        {"animation 'a': event 'boom' not found",
         [](Json::Value& r) {
             r["animations"]["a"]["events"] = parse(R"([{"time": 0, "name": "boom"}])");
         }},
        {"animation 'a': draw order: an offset moves a slot outside the order",
         [](Json::Value& r) {
             // The eye is at place 1 of three slots, and 1 + 5 = 6 is past the last place, 2.
             r["animations"]["a"]["drawOrder"] =
                 parse(R"([{"time": 0, "offsets": [{"slot": "eye", "offset": 5}]}])");
         }},
        {"draw order: two slots are moved onto the same place",
         [](Json::Value& r) {
             // The body moves from 0 to 1, and the eye is told to stay at 1.
             r["animations"]["a"]["drawOrder"] = parse(
                 R"([{"time": 0, "offsets": [{"slot": "body", "offset": 1}, {"slot": "eye", "offset": 0}]}])");
         }},
        {"a key frame's vertices do not fit the mesh",
         [](Json::Value& r) {
             // Two vertices give four floats. The key frame below starts at float 2 and brings
             // three more, so it would reach 5.
             r["skins"]["default"]["eye"]["m"] = parse(
                 R"({"type": "mesh", "path": "mesh", "vertices": [0,0,1,0], "uvs": [0,0,1,0]})");
             r["animations"]["a"]["ffd"]["default"]["eye"]["m"] =
                 parse(R"([{"time": 0, "offset": 2, "vertices": [1, 1, 1]}])");
         }},
        {"only meshes can be deformed",
         [](Json::Value& r) {
             // The attachment "eye" is a region, so the key frame is refused even though it
             // carries no vertices.
             r["animations"]["a"]["ffd"]["default"]["eye"]["eye"] = parse(R"([{"time": 0}])");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Parsed anew for each case, so that one edit cannot leak into the next.
        Json::Value root = parse(kSkeleton);
        c.edit(root);
        std::string error;
        EXPECT_EQ(loadJson(root, &error), nullptr);
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // message begins with the file name.
        EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(SkeletonJsonTest, MalformedJsonIsAnErrorAndCommentsAreAccepted) {
    std::string error;
    // The last is nested deeper than the parser goes: it throws inside, and that
    // must come out as an error too.
    const std::string deep = "{\"bones\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    // The text "{} trailing" opens with a complete document, so it fails only if the reader also
    // looks at what follows the closing brace.
    for (const std::string& text :
         {std::string("{\"bones\": ["), std::string(""), std::string("{} trailing"),
          std::string("{\"bones\": [{\"name\": \"a\"}]]"), deep}) {
        // Cut to 40 characters because the deeply nested text is over 10000 long.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(load(text, &error), nullptr);
        EXPECT_NE(error.find("test.json: malformed JSON"), std::string::npos) << error;
    }
    // Covers both comment styles. It also shows that a list of bones is enough: slots, skins and
    // animations may be left out.
    auto data = load("// a skeleton\n{\"bones\": [{\"name\": \"a\" /* the root */}]}", &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->getBones().size(), 1u);
}

// Gives each test a directory of its own for real files and removes it afterwards.
class SkeletonFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        _dir = std::filesystem::temp_directory_path() /
               ("moxalo_skeleton_json_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    // gtest calls this even when a fatal check has ended the test body early, so the directory
    // does not stay behind.
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = (_dir / name).string();
        // Binary mode keeps the scrambled bytes as they are, with no newline translation. The
        // unnamed stream is closed at the end of the statement, so the file is complete before its
        // path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path _dir;
};

TEST_F(SkeletonFileTest, ReadsPlainAndScrambledFilesAndReportsUnreadableOnes) {
    const unsigned char key = 0x5a;
    std::string scrambled = kSkeleton;
    // Works in place on the string's own bytes, which is why a copy of kSkeleton is made first.
    encryptDecrypt(reinterpret_cast<unsigned char*>(scrambled.data()), int(scrambled.size()), key);
    EXPECT_EQ(scrambled.size(), std::string(kSkeleton).size());
    std::string scrambledPath = write("scrambled.json", scrambled);
    std::string plainPath = write("plain.json", kSkeleton);

    SkeletonJson reader(skeleton_fixtures::atlas());
    auto data = reader.readSkeletonDataFile(scrambledPath, key);
    ASSERT_TRUE(data) << reader.getError();
    EXPECT_EQ(data->getSlots().size(), 3u);
    // The same reader serves the reads below, so this also shows that a successful read leaves no
    // error text.
    EXPECT_TRUE(reader.getError().empty());
    EXPECT_TRUE(reader.readSkeletonDataFile(plainPath));

    // Each file read the other way is garbage.
    EXPECT_FALSE(reader.readSkeletonDataFile(scrambledPath));
    // For a file, the message begins with the full path that was passed in.
    EXPECT_EQ(reader.getError().rfind(scrambledPath + ": malformed JSON", 0), 0u)
        << reader.getError();
    EXPECT_FALSE(reader.readSkeletonDataFile(plainPath, key));

    // A missing file and an empty one give the same message. The empty file is thus reported as
    // unreadable and not as malformed JSON.
    for (const std::string& path : {(_dir / "missing.json").string(), write("empty.json", "")}) {
        EXPECT_FALSE(reader.readSkeletonDataFile(path, key));
        EXPECT_EQ(reader.getError(), "Unable to read skeleton file: " + path);
    }
}

TEST(EncryptDecryptTest, IsItsOwnInverseAndLeavesLengthAlone) {
    // The expected values fit an XOR with the key: 0x00 becomes the key, and a byte equal to the
    // key becomes 0x00. A second pass with the same key brings the old bytes back.
    unsigned char bytes[] = {0x00, 0x7b, 0xff, 0x5a};
    encryptDecrypt(bytes, 4, 0x5a);
    EXPECT_EQ(bytes[0], 0x5a);
    EXPECT_EQ(bytes[3], 0x00);
    encryptDecrypt(bytes, 4, 0x5a);
    EXPECT_EQ(bytes[1], 0x7b);
    EXPECT_EQ(bytes[2], 0xff);
    // A length of 0 must change nothing, and a null pointer must be accepted even with a length of
    // 4. The check on the first byte afterwards shows that it still has its restored value.
    encryptDecrypt(bytes, 0, 0x5a);
    encryptDecrypt(nullptr, 4, 0x5a);
    EXPECT_EQ(bytes[0], 0x00);
}

}  // namespace
