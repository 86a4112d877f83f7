// Flows through Animal Fun: what each animal is (files, default animation, body
// parts, swipes and the sound of each reaction), and where a finger must go to hit
// a body part. The scene dump shows skeleton nodes without a size, so the aim comes
// from the built skeleton files themselves: each is loaded (no textures) and posed
// over its whole default loop, and a point is chosen that lies inside the wanted
// body part and outside every part tested before it at every moment of the loop.
#pragma once

#include <moxalo/BuildSettings.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "HomeFlowFixture.h"
#include "engine/skeleton/AnimationData.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/EncryptDecrypt.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureAtlas.h"

namespace animalfunflow {

using namespace homeflow;

struct Box {
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = std::numeric_limits<double>::lowest(), y1 = x1;
    bool empty() const { return x0 > x1 || y0 > y1; }
    bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    void add(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    Box intersect(const Box& o) const {
        Box r;
        r.x0 = std::max(x0, o.x0), r.y0 = std::max(y0, o.y0);
        r.x1 = std::min(x1, o.x1), r.y1 = std::min(y1, o.y1);
        return r;
    }
};

struct TapPart {
    std::vector<std::string> slots;
    std::string reaction;
};

// One animal as a child meets it. `sounds` gives the sound file of each
// animation under sound/effects/animal_fun/<folder>/.
struct AnimalSpec {
    int value;  // the menu tag
    std::string folder, json, atlas, defaultAnimation, menuFile, menuAnimation;
    double menuShiftY;
    std::vector<TapPart> taps;
    std::string left, right, up, down;  // empty: nothing
    std::map<std::string, std::string> sounds;
    std::string background;
};

inline const std::vector<AnimalSpec>& animals() {
    static const std::vector<AnimalSpec> all = {
        {0,
         "monkey",
         "monkey.json",
         "monkey.atlas",
         "default",
         "Monkey",
         "Default",
         -50,
         {{{"Head", "Face"}, "head_tap"},
          {{"Stomach"}, "body_tap"},
          {{"leftlageU", "leftlageB"}, "leg_tap"}},
         "left_swipe",
         "right_swipe",
         "top_swipe",
         "down_swipe",
         {{"head_tap", "head_tap"}, {"body_tap", "body_tap"}, {"leg_tap", "leg_tap"}},
         "animalfunbg_monkey"},
        {1,
         "elephant",
         "default.json",
         "default.atlas",
         "default",
         "elephant",
         "animation",
         0,
         {{{"Lage1"}, "leg_tap"}, {{"head"}, "head_tap"}},
         "left_swipe",
         "right_swipe",
         "top_swipe",
         "down_swipe",
         {{"leg_tap", "leg_tap"}, {"head_tap", "head_tap"}},
         "animalfunbg_elephant"},
        {2,
         "kangaroo",
         "kangaroo.json",
         "kangaroo.atlas",
         "defualt",
         "kangaroo",
         "defualt",
         0,
         {{{"head"}, "head_tap"}, {{"leg L", "foot L"}, "leg_tap"}, {{"body"}, "body_tap"}},
         "left_swipe",
         "right_swipe",
         "top_tap",
         "down_swipe",
         {{"head_tap", "head_tap"},
          {"leg_tap", "leg_tap"},
          {"body_tap", "body_tap"},
          {"top_tap", "top_swipe"}},
         "animalfunbg_kangaroo"},
        {3,
         "parrot",
         "parrot.json",
         "parrot.atlas",
         "defualt",
         "Perrot",
         "animation",
         0,
         {{{"right Lage pic", "Left Lage pic"}, "leg_tap"},
          {{"Head"}, "head_tap"},
          {{"Body"}, "body_tap"}},
         "left_swipe",
         "right_swipe",
         "top_swipe",
         "",
         {{"leg_tap", "leg_tap"}, {"head_tap", "head_tap"}, {"body_tap", "body_tap"}},
         "animalfunbg_parrot"},
        {4,
         "rabbit",
         "Rabbit.json",
         "Rabbit.atlas",
         "defualt",
         "Rabbit",
         "defualt",
         -50,
         {{{"body"}, "body_tap"}, {{"head"}, "head_tap"}},
         "left_swipe",
         "right_swipe",
         "top_swipe",
         "down_swipe",
         {{"body_tap", "body_tap"}, {"head_tap", "head_tap"}},
         "animalfunbg_rabbit"},
        {5,
         "lion",
         "lion.json",
         "lion.atlas",
         "defualt",
         "Lion",
         "animation",
         0,
         {{{"Stomak"}, "body_tap"}, {{"Face"}, "head_tap"}, {{"Leag 1", "Leag 2"}, "leg_tap"}},
         "left_swipe",
         "right_swipe",
         "top_swipe",
         "down_swipe",
         {{"body_tap", "body_tap"}, {"head_tap", "head_tap"}, {"leg_tap", "leg_tap"}},
         "animalfunbg_lion"},
        {6,
         "giraffe",
         "Giraffe.json",
         "Giraffe.atlas",
         "defualt",
         "Giraffe",
         "defualt",
         0,
         {{{"stomach"}, "body_tap"},
          {{"leg1 upper", "leg2 upper", "leg3 upper", "leg4 upper", "leg1 down", "leg2 down",
            "leg3 down", "leg4 down"},
           "leg_tap"}},
         "left_swipe",
         "right_swipe",
         "top_swipe",
         "down_swipe",
         {{"body_tap", "body_tap"}, {"leg_tap", "leg_tap"}},
         "animalfunbg_giraffee"},
    };
    return all;
}

inline std::string soundOf(const AnimalSpec& a, const std::string& animation) {
    auto found = a.sounds.find(animation);
    std::string stem = animation == a.defaultAnimation ? "default"
                       : found != a.sounds.end()       ? found->second
                                                       : animation;
    return "sound/effects/animal_fun/" + a.folder + "/" + stem + ".mp3";
}

// A built skeleton, posed by hand.
class SkeletonProbe {
public:
    SkeletonProbe(const std::string& json, const std::string& atlas) {
        std::string root = std::string(MOXALO_TEST_BIN_DIR) + "/assets/";
        std::string error;
        std::shared_ptr<const engine::TextureAtlas> pages =
            engine::TextureAtlas::parse(readFile(root + atlas), "", false, &error);
        EXPECT_TRUE(pages) << atlas << ": " << error;
        if (!pages) return;
        std::string text = readFile(root + json);
        engine::encryptDecrypt(reinterpret_cast<unsigned char*>(text.data()), int(text.size()),
                               moxalo::settings::kScrambleKey);
        engine::SkeletonJson reader(pages);
        _data = reader.readSkeletonData(text, json);
        EXPECT_TRUE(_data) << json << ": " << reader.getError();
    }
    bool loaded() const { return _data != nullptr; }
    float duration(const std::string& animation) const {
        const engine::AnimationData* found = _data ? _data->findAnimation(animation) : nullptr;
        EXPECT_TRUE(found) << animation;
        return found ? found->getDuration() : 0;
    }
    // Calls `visit(skeleton)` at `samples` moments spread over one pass of the animation,
    // starting `start` seconds in (where the game's first frame is).
    template <typename Visit>
    void overLoop(const std::string& animation, bool loop, Visit visit, int samples = 48,
                  float start = 0.05f) const {
        if (!_data) return;
        engine::Skeleton skeleton(_data);
        engine::AnimationState state(_data);
        state.setAnimation(0, animation, loop);
        float step = std::max(duration(animation), 0.1f) / float(samples);
        state.update(start);
        for (int i = 0; i <= samples; ++i) {
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            visit(skeleton);
            state.update(step);
        }
    }
    static Box slotBox(engine::Skeleton& skeleton, const std::string& name) {
        Box box;
        engine::Slot* slot = skeleton.findSlot(name);
        const engine::Attachment* a = slot ? slot->getAttachment() : nullptr;
        if (!a || a->getType() == engine::AttachmentType::BoundingBox) return box;
        std::vector<float> v(size_t(a->getWorldVerticesLength()));
        a->computeWorldVertices(*slot, v.data());
        for (size_t i = 0; i + 1 < v.size(); i += 2) box.add(v[i], v[i + 1]);
        return box;
    }
    static Box allBox(const engine::Skeleton& skeleton) {
        engine::Rect r = skeleton.getBounds();
        Box box;
        box.add(r.getMinX(), r.getMinY());
        box.add(r.getMaxX(), r.getMaxY());
        return box;
    }
    // Inside the whole skeleton at every moment of the loop.
    Box alwaysCovered(const std::string& animation) const {
        std::optional<Box> common;
        overLoop(animation, true, [&](engine::Skeleton& s) {
            Box b = allBox(s);
            common = common ? common->intersect(b) : b;
        });
        return common.value_or(Box());
    }
    // Covered by the skeleton at some moment of the loop.
    Box everCovered(const std::string& animation) const {
        Box all;
        overLoop(animation, true, [&](engine::Skeleton& s) {
            Box b = allBox(s);
            all.add(b.x0, b.y0);
            all.add(b.x1, b.y1);
        });
        return all;
    }
    // A point (skeleton space) on part `index` and on no earlier part throughout
    // the default loop, as far from the part's edges as such a point can be.
    std::optional<Point> aimAt(const AnimalSpec& a, size_t index) const {
        for (const std::string& slot : a.taps[index].slots) {
            std::optional<Box> common;
            overLoop(a.defaultAnimation, true, [&](engine::Skeleton& s) {
                Box b = slotBox(s, slot);
                common = common ? common->intersect(b) : b;
            });
            if (!common || common->empty()) continue;
            constexpr int kGrid = 12;
            double best = -1;
            std::optional<std::pair<double, double>> chosen;
            for (int i = 1; i < kGrid; ++i)
                for (int j = 1; j < kGrid; ++j) {
                    double x = common->x0 + (common->x1 - common->x0) * i / kGrid;
                    double y = common->y0 + (common->y1 - common->y0) * j / kGrid;
                    bool clear = true;
                    overLoop(
                        a.defaultAnimation, true,
                        [&](engine::Skeleton& s) {
                            for (size_t g = 0; g < index && clear; ++g)
                                for (const std::string& other : a.taps[g].slots)
                                    if (slotBox(s, other).contains(x, y)) clear = false;
                        },
                        16);
                    if (!clear) continue;
                    double margin =
                        std::min({x - common->x0, common->x1 - x, y - common->y0, common->y1 - y});
                    if (margin > best) best = margin, chosen = std::make_pair(x, y);
                }
            if (chosen && best >= 2) return Point{int(chosen->first), int(chosen->second)};
        }
        return std::nullopt;
    }

private:
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::shared_ptr<engine::SkeletonData> _data;
};

class AnimalFunFlow : public HomeFlow {
protected:
    int width = 1600, height = 800;
    double g() const { return height / 800.0; }
    // A point of the play screen's (and the menu picture's) 1600 x 800 space in the
    // window: the picture is scaled by the GUI scale about the window's centre.
    Point toWindow(double x, double y) const {
        return Point{int(std::lround(width / 2.0 + (x - 800) * g())),
                     int(std::lround(height / 2.0 + (y - 400) * g()))};
    }
    std::string window() const {
        return "--no-host --window " + std::to_string(width) + "x" + std::to_string(height);
    }
    // The tree house in the window (the town map is laid out in GUI-scaled points).
    Point house() const {
        return Point{int(std::lround(kAnimalFun.x * g())), int(std::lround(kAnimalFun.y * g()))};
    }
    // From the start to the menu, up and touchable.
    std::string toMenu() const { return "wait 1\n" + tap(house()) + "wait 3.5\n"; }
    // Where the animal stands on the menu.
    Point onMenu(const AnimalSpec& a) const {
        SkeletonProbe menu("animations/animal_fun_screen/menu_screen/" + a.menuFile + ".json",
                           "animations/animal_fun_screen/menu_screen/" + a.menuFile + ".atlas");
        Box b = menu.alwaysCovered(a.menuAnimation);
        return toWindow((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2 + a.menuShiftY);
    }
    // From the start to the animal's play screen, up and touchable.
    std::string toPlay(const AnimalSpec& a) const {
        return toMenu() + tap(onMenu(a)) + "wait 1.6\n";
    }
    static SkeletonProbe playSkeleton(const AnimalSpec& a) {
        return SkeletonProbe("animations/animal_fun_screen/" + a.folder + "/" + a.json,
                             "animations/animal_fun_screen/" + a.folder + "/" + a.atlas);
    }
    static std::string drag(Point from, Point to, double seconds) {
        std::ostringstream out;
        out << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " " << seconds
            << "\n";
        return out.str();
    }
    // The Animal Fun effects asked for in a segment.
    std::vector<std::string> funSounds(size_t index) const {
        std::vector<std::string> found;
        for (const std::string& p : played(index))
            if (p.find("sound/effects/animal_fun/") == 0) found.push_back(p);
        return found;
    }
};

}  // namespace animalfunflow
