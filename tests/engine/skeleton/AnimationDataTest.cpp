/*
 * Loads a small skeleton with one animation from JSON, poses it at chosen times and checks what
 * each kind of timeline does to bones, slots, meshes, draw order and events. Posed joins the
 * shared base with the animation under test, and its at() always starts from the setup pose, so
 * checks do not depend on the times posed before. The event test calls apply() itself, because
 * there the time of the previous step matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonFixtures.h"
#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine;
using skeleton_fixtures::loadJson;
using skeleton_fixtures::parse;

namespace {

// The arm's setup values are neither 0 nor 1 where it counts (x 10, rotation 10, scaleX 2), so a
// key that replaced them instead of building on them would be noticed. The mesh "m2" has fewer
// vertices than "m", which makes a left-over deformation a real mismatch.
const char* kBase = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 10, "scaleX": 2}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "eye", "bone": "arm", "attachment": "eye"},
    {"name": "m", "bone": "root", "attachment": "m"}
  ],
  "skins": {"default": {
    "body": {"body": {"width": 64, "height": 32}},
    "eye": {"eye": {"width": 16, "height": 16}, "eye-closed": {"width": 16, "height": 4}},
    "m": {"m": {"type": "mesh", "path": "mesh", "vertices": [0, 0, 10, 0, 0, 10],
                "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]},
          "m2": {"type": "mesh", "path": "mesh", "vertices": [0, 0, 1, 0], "uvs": [0, 0, 1, 0]}}
  }},
  "events": {"step": {"int": 1, "float": 0.5, "string": "left"}}
})";

// A skeleton with one animation "a" made of `animation` (JSON text).
class Posed {
public:
    explicit Posed(const std::string& animation) {
        Json::Value root = parse(kBase);
        root["animations"]["a"] = parse(animation);
        data = loadJson(root);
        // After a failed load the animation stays null, and the tests assert on that before they
        // pose.
        if (!data) return;
        skeleton = std::make_unique<Skeleton>(data);
        this->animation = data->findAnimation("a");
    }
    // Poses at `time` as a first apply (no events before it).
    void at(float time, bool loop = false) {
        // Without this reset, values from an earlier pose would remain wherever a timeline has no
        // key yet.
        skeleton->setToSetupPose();
        animation->apply(*skeleton, -1, time, loop, nullptr);
        // Applying an animation changes the local values of the bones; the world positions and
        // vertices follow from this call.
        skeleton->updateWorldTransform();
    }
    Bone& arm() { return *skeleton->findBone("arm"); }
    Slot& slot(const char* name) { return *skeleton->findSlot(name); }

    // Declared before the skeleton built from it, so it is destroyed after it.
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    const AnimationData* animation = nullptr;
};

TEST(AnimationDataTest, CurvesShapeTheValueBetweenKeys) {
    struct Case {
        const char* curve;
        float time, rotation;
    };
    // Each expected rotation is the setup value 10 plus the keyed angle, which runs from 0 to 100.
    // A stepped curve holds the first key until the next one is reached, and a time after the last
    // key keeps the last angle.
    const Case cases[] = {
        {"\"linear\"", 0.25f, 10 + 25},
        {"\"linear\"", 1, 10 + 100},
        {"\"stepped\"", 0.99f, 10},
        {"\"stepped\"", 1, 10 + 100},
        // x = s^3, y = 1 - (1 - s)^3: at time fraction 1/8, s = 1/2 and y = 7/8.
        {"[0, 1, 0, 1]", 0.125f, 10 + 87.5f},
        {"[0.25, 0, 0.75, 1]", 0.5f, 10 + 50},
        // Control x outside [0, 1] is clamped: [0, 1, 0, 1] again.
        {"[-3, 1, -1, 1]", 0.125f, 10 + 87.5f},
        {"[0, 1, 0, 1]", 3, 10 + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.curve) + " at " + std::to_string(c.time));
        Posed posed(
            std::string(R"({"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": )") +
            c.curve + R"(}, {"time": 1, "angle": 100}]}}})");
        ASSERT_TRUE(posed.animation);
        posed.at(c.time);
        EXPECT_NEAR(posed.arm().getRotation(), c.rotation, 1e-3);
    }
}

TEST(AnimationDataTest, BoneKeysAreRelativeToTheSetupPose) {
    Posed posed(R"({"bones": {"arm": {
        "rotate": [{"time": 0, "angle": 350}, {"time": 1, "angle": 10}],
        "translate": [{"time": 0.5, "x": 5, "y": -5}],
        "scale": [{"time": 0.5, "x": 2, "y": 3}]}}})");
    ASSERT_TRUE(posed.animation);
    // The duration is the time of the latest key in any timeline, here the rotation's at 1.
    EXPECT_FLOAT_EQ(posed.animation->getDuration(), 1);
    posed.at(0.25f);
    // Before the first translate and scale key the bone keeps its setup values.
    EXPECT_FLOAT_EQ(posed.arm().getX(), 10);
    EXPECT_FLOAT_EQ(posed.arm().getScaleX(), 2);
    posed.at(0.5f);
    // 350 to 10 turns the short way, through 0.
    EXPECT_NEAR(std::fmod(posed.arm().getRotation(), 360.0f), 10, 1e-3);
    // Translation adds to the setup value and scale multiplies it: x is 10 + 5 = 15 and y 0 - 5,
    // while scaleX is 2 * 2 = 4 and scaleY 1 * 3 = 3.
    EXPECT_FLOAT_EQ(posed.arm().getX(), 15);
    EXPECT_FLOAT_EQ(posed.arm().getY(), -5);
    EXPECT_FLOAT_EQ(posed.arm().getScaleX(), 4);
    EXPECT_FLOAT_EQ(posed.arm().getScaleY(), 3);
    // The root sits at the origin, unturned and unscaled, so the arm's world x equals its local x.
    EXPECT_NEAR(posed.arm().getWorldX(), 15, 1e-4);
}

TEST(AnimationDataTest, AttachmentKeysSwitchWhatTheSlotShows) {
    Posed posed(R"({"slots": {"eye": {"attachment": [
        {"time": 0, "name": "eye"}, {"time": 0.5, "name": "eye-closed"},
        {"time": 0.7, "name": "eye"}, {"time": 0.9, "name": null}]}}})");
    ASSERT_TRUE(posed.animation);
    struct Case {
        float time;
        const char* shown;
    };
    // A key applies from its exact time and holds until the next: 0.5 already shows the closed eye
    // and 0.6 still does. The last key has a null name, which empties the slot.
    for (Case c : {Case{0.1f, "eye"}, Case{0.5f, "eye-closed"}, Case{0.6f, "eye-closed"},
                   Case{0.8f, "eye"}, Case{0.95f, nullptr}}) {
        SCOPED_TRACE(c.time);
        posed.at(c.time);
        const Attachment* shown = posed.slot("eye").getAttachment();
        if (!c.shown) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->getName(), c.shown);
    }
    // The vertices are those of the attachment shown now: the closed eye, 16 x 4,
    // on the arm turned by 10 degrees and stretched twice along its x axis.
    posed.at(0.6f);
    float v[8];
    posed.slot("eye").getAttachment()->computeWorldVertices(posed.slot("eye"), v);
    // The array holds x and y in turn for four corners, so the heights are at the odd places.
    float minY = std::min({v[1], v[3], v[5], v[7]}), maxY = std::max({v[1], v[3], v[5], v[7]});
    const float radians = 10 * float(M_PI) / 180;
    // Height of a turned box, width * sin + height * cos. The width of 16 is doubled to 32 by the
    // arm's scale, so this is 32 * 0.174 + 4 * 0.985, about 9.5.
    EXPECT_NEAR(maxY - minY, 2 * 16 * std::sin(radians) + 4 * std::cos(radians), 1e-3);
}

// Halfway from opaque white to transparent black each channel is 0.5. The key at 1 is stepped, so
// at 1.9 red is still 0 and jumps to 1 at time 2.
TEST(AnimationDataTest, ColorKeysBlend) {
    Posed posed(R"({"slots": {"body": {"color": [
        {"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000", "curve": "stepped"},
        {"time": 2, "color": "ff0000ff"}]}}})");
    posed.at(0.5f);
    const Color4F& c = posed.slot("body").getColor();
    EXPECT_NEAR(c.r, 0.5f, 1e-6);
    EXPECT_NEAR(c.a, 0.5f, 1e-6);
    posed.at(1.9f);
    EXPECT_FLOAT_EQ(posed.slot("body").getColor().r, 0);
    posed.at(2);
    EXPECT_FLOAT_EQ(posed.slot("body").getColor().r, 1);
    EXPECT_FLOAT_EQ(posed.slot("body").getColor().g, 0);
}

// The offset counts single numbers, so 2 skips the first vertex and the pair [5, 5] moves the
// second. The key at 0 has no vertices and means no deformation. Halfway between them the shift is
// 2.5, which gives (10 + 2.5, 0 + 2.5); the third vertex keeps its y of 10.
TEST(AnimationDataTest, DeformKeysMoveTheMeshTheSlotShows) {
    Posed posed(R"({"ffd": {"default": {"m": {"m": [
        {"time": 0}, {"time": 1, "offset": 2, "vertices": [5, 5]}]}}}})");
    ASSERT_TRUE(posed.animation);
    posed.at(0.5f);
    Slot& slot = posed.slot("m");
    float v[6];
    slot.getAttachment()->computeWorldVertices(slot, v);
    EXPECT_FLOAT_EQ(v[2], 12.5f);
    EXPECT_FLOAT_EQ(v[3], 2.5f);
    EXPECT_FLOAT_EQ(v[5], 10);

    // Another attachment drops the deformation, and the timeline leaves it alone.
    ASSERT_TRUE(posed.skeleton->setAttachment("m", "m2"));
    EXPECT_TRUE(slot.getDeform().empty());
    // Calls apply() directly, since at() would go back to the setup pose and with it to the first
    // mesh.
    posed.animation->apply(*posed.skeleton, -1, 0.5f, false, nullptr);
    EXPECT_TRUE(slot.getDeform().empty());
}

// Offsets count from the setup order body, eye, m, not from the key before. At 0.5 body moves from
// place 0 to 2 and the others fill the free places in their old order. At 1, m goes from 2 to 0
// and body from 0 to 1, which leaves the last place for eye. The key at 2 has no offsets and
// restores the setup order.
TEST(AnimationDataTest, DrawOrderKeysReorderTheSlots) {
    Posed posed(R"({"drawOrder": [
        {"time": 0.5, "offsets": [{"slot": "body", "offset": 2}]},
        {"time": 1, "offsets": [{"slot": "m", "offset": -2}, {"slot": "body", "offset": 1}]},
        {"time": 1.5, "offsets": [{"slot": "body", "offset": 2}, {"slot": "eye", "offset": 0}]},
        {"time": 2}]})");
    ASSERT_TRUE(posed.animation);
    auto order = [&] {
        std::string names;
        for (const Slot* slot : posed.skeleton->getDrawOrder()) names += slot->getData().name + " ";
        return names;
    };
    posed.at(0.25f);
    EXPECT_EQ(order(), "body eye m ");
    posed.at(0.5f);
    EXPECT_EQ(order(), "eye m body ");
    posed.at(1);
    EXPECT_EQ(order(), "m body eye ");
    posed.at(1.5f);
    EXPECT_EQ(order(), "m eye body ");  // eye is held in place, so m takes the first
    posed.at(2);
    EXPECT_EQ(order(), "body eye m ");
}

// An event fires when its time lies after the last time and not after the current one, so steps
// that follow on from each other never fire a key twice. Keys take int 1, float 0.5 and string
// "left" from the event's definition unless they set their own, so the keys at 0 and 1 both read
// "left".
TEST(AnimationDataTest, EventsFireOncePerPassWithTheirValues) {
    Posed posed(R"({
        "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
        "events": [{"time": 0, "name": "step"}, {"time": 0.25, "name": "step", "int": 7, "string": "right"},
                   {"time": 1, "name": "step", "float": 2}]})");
    ASSERT_TRUE(posed.animation);
    struct Step {
        float last, time;
        const char* fired;  // the string values, in order
    };
    // From 1.3 to 2.35 the step passes 2, which is the end of one pass and the start of the next,
    // and then 2.25: left, left, right. A step that covers no time fires nothing.
    const Step steps[] = {
        {-1, 0.3f, "left right "},  // the first apply includes the key at 0
        {0.3f, 0.9f, ""},
        {0.9f, 1.2f, "left left "},  // the end of the pass, then the start of the next
        {1.2f, 1.3f, "right "},
        {1.3f, 2.35f, "left left right "},  // a step longer than the animation
        {2.35f, 2.35f, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.time);
        // A fresh list for each step, so the text holds the events of this step alone.
        std::vector<AnimationEvent> events;
        posed.animation->apply(*posed.skeleton, s.last, s.time, true, &events);
        std::string fired;
        for (const AnimationEvent& e : events) fired += e.stringValue + " ";
        EXPECT_EQ(fired, s.fired);
    }
    std::vector<AnimationEvent> events;
    posed.animation->apply(*posed.skeleton, -1, 1, false, &events);
    // Without looping, one step from before the start to the end collects the keys at 0, 0.25 and
    // 1.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].data->name, "step");
    EXPECT_EQ(events[0].intValue, 1);
    EXPECT_FLOAT_EQ(events[0].floatValue, 0.5f);
    EXPECT_EQ(events[1].intValue, 7);
    EXPECT_FLOAT_EQ(events[1].time, 0.25f);
    EXPECT_FLOAT_EQ(events[2].floatValue, 2);
    // Looping wraps the pose; without, it holds the end.
    posed.at(1.5f, true);
    // 1.5 s wraps to 0.5, half of the 90 degree turn, on top of the setup rotation of 10.
    EXPECT_NEAR(posed.arm().getRotation(), 10 + 45, 1e-3);
    posed.at(1.5f, false);
    EXPECT_NEAR(posed.arm().getRotation(), 10 + 90, 1e-3);
}

}  // namespace
