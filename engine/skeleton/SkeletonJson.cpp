// Sections: value helpers, the document reader (bones, slots, skins and
// attachments, events, animations and their timelines), the public entry points.
#include "engine/skeleton/SkeletonJson.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/platform/FileUtils.h"
#include "engine/skeleton/AttachmentTimeline.h"
#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/BoundingBoxAttachment.h"
#include "engine/skeleton/ColorTimeline.h"
#include "engine/skeleton/DeformTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/EncryptDecrypt.h"
#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TextureAtlas.h"
#include "engine/skeleton/WeightedMeshAttachment.h"

namespace engine {

namespace {

// --- value helpers

// Thrown inside the reader only; readSkeletonData turns it into the error text.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Marked noreturn so that functions with a result, such as boneIndex() and readAttachment(), can
// end a branch with it and need no dummy return value.
[[noreturn]] void fail(const std::string& problem) { throw ReadError(problem); }

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The member `key` of `object`, or null when it is absent, null, or `object` is
// not an object.
const Json::Value* member(const Json::Value& object, const char* key) {
    // JsonCpp's find() raises an error of its own on arrays, strings and numbers, so other types
    // are turned away first.
    if (!object.isObject()) return nullptr;
    const Json::Value* value = object.find(key, key + std::char_traits<char>::length(key));
    // A member written as null counts as absent, so the helpers built on this one give their
    // fallback for it.
    return value && !value->isNull() ? value : nullptr;
}

float number(const Json::Value& object, const char* key, float fallback) {
    const Json::Value* value = member(object, key);
    if (!value) return fallback;
    if (!value->isNumeric()) fail(quoted(key) + " must be a number");
    double d = value->asDouble();
    // The check is made after narrowing to float: 1e39 is a finite double but becomes infinite as
    // a float.
    if (!std::isfinite(float(d))) fail(quoted(key) + " is out of range");
    return float(d);
}

int integer(const Json::Value& object, const char* key, int fallback) {
    const Json::Value* value = member(object, key);
    if (!value) return fallback;
    // JsonCpp's isInt() goes by value, so 3.0 passes as 3, while 3.5 and numbers outside the int
    // range fail.
    if (!value->isInt()) fail(quoted(key) + " must be a whole number");
    return value->asInt();
}

std::string text(const Json::Value& object, const char* key, const std::string& fallback) {
    const Json::Value* value = member(object, key);
    // The fallback stands in for an absent member only; a member present as an empty string is
    // returned empty.
    if (!value) return fallback;
    if (!value->isString()) fail(quoted(key) + " must be a string");
    return value->asString();
}

std::string requiredText(const Json::Value& object, const char* key) {
    // An empty string is refused just like an absent member, so callers can rely on having a name.
    std::string value = text(object, key, "");
    if (value.empty()) fail(quoted(key) + " is missing");
    return value;
}

const Json::Value& requireObject(const Json::Value& value, const std::string& what) {
    if (!value.isObject()) fail(what + " must be an object");
    return value;
}

// An optional member that must be an object when present.
const Json::Value* objectMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    if (value) requireObject(*value, quoted(key));
    return value;
}

// An optional member that must be an array when present.
const Json::Value* arrayMember(const Json::Value& object, const char* key) {
    const Json::Value* value = member(object, key);
    if (value && !value->isArray()) fail(quoted(key) + " must be an array");
    return value;
}

// Returns the array with each number multiplied by `scale`. An absent array gives an empty result,
// not an error, so callers that need a certain count compare sizes themselves.
std::vector<float> numbers(const Json::Value& object, const char* key, float scale) {
    std::vector<float> result;
    const Json::Value* array = arrayMember(object, key);
    if (!array) return result;
    result.reserve(array->size());
    for (const Json::Value& item : *array) {
        if (!item.isNumeric()) fail(quoted(key) + " must hold numbers only");
        float value = float(item.asDouble()) * scale;
        // Checked after scaling, which catches a product that overflows as well as an item that
        // was already too large.
        if (!std::isfinite(value)) fail(quoted(key) + " holds a number out of range");
        result.push_back(value);
    }
    return result;
}

// Triangle indices, each below `vertexCount`.
std::vector<int> triangles(const Json::Value& object, size_t vertexCount) {
    std::vector<int> result;
    const Json::Value* array = arrayMember(object, "triangles");
    if (!array) return result;
    if (array->size() % 3 != 0) fail("'triangles' must hold three indices per triangle");
    result.reserve(array->size());
    for (const Json::Value& item : *array) {
        // isInt() comes first because asInt() may throw on other values, and the sign is tested
        // before the cast to an unsigned type. A mesh of 4 vertices accepts indices 0 to 3.
        if (!item.isInt() || item.asInt() < 0 || size_t(item.asInt()) >= vertexCount)
            fail("'triangles' holds an index that names no vertex");
        result.push_back(item.asInt());
    }
    return result;
}

// Accepts both letter cases and returns -1 for any other character, which color() reports as an
// error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBBAA" (or "RRGGBB", opaque).
Color4F color(const Json::Value& object, const char* key) {
    // An absent colour is opaque white.
    std::string hex = text(object, key, "ffffffff");
    // Both permitted lengths are even, so hex[i + 1] below stays inside the text.
    if (hex.size() != 8 && hex.size() != 6) fail(quoted(key) + " must be RRGGBBAA hex");
    // Alpha starts at 1 and keeps that value when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) fail(quoted(key) + " must be RRGGBBAA hex");
        // Each pair of digits fills one channel. "ff8000" gives 255, 128 and 0, so red 1, green
        // about 0.502 and blue 0, with alpha left at 1.
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Reads how a key blends towards the next one. Without a "curve" member it is linear; otherwise it
// is one of two names or exactly four finite numbers, which are handed to Curve::bezier in file
// order.
Curve curve(const Json::Value& frame) {
    const Json::Value* value = member(frame, "curve");
    if (!value) return Curve::linear();
    if (value->isString()) {
        if (value->asString() == "stepped") return Curve::stepped();
        if (value->asString() == "linear") return Curve::linear();
        fail("unknown curve " + quoted(value->asString()));
    }
    if (!value->isArray() || value->size() != 4)
        fail("'curve' must be \"stepped\", \"linear\" or four numbers");
    float c[4];
    for (Json::ArrayIndex i = 0; i < 4; ++i) {
        const Json::Value& item = (*value)[i];
        // The type is tested before asDouble(), which throws on values it cannot convert, such as
        // arrays.
        if (!item.isNumeric() || !std::isfinite(float(item.asDouble())))
            fail("'curve' must hold four numbers");
        c[i] = float(item.asDouble());
    }
    return Curve::bezier(c[0], c[1], c[2], c[3]);
}

// The hull length in floats: "hull" counts vertices, at most all of them.
int hull(const Json::Value& object, size_t vertexCount) {
    int count = integer(object, "hull", 0);
    // A negative count is caught before the cast, which would turn it into a huge unsigned number.
    if (count < 0 || size_t(count) > vertexCount)
        fail("'hull' counts more vertices than the mesh has");
    // Two floats per vertex: a hull of 4 vertices gives 8.
    return count * 2;
}

// --- the document reader

class Reader {
public:
    // A Reader serves one document, since its name maps fill up as it reads. The atlas is borrowed
    // and may be null; then any attachment that needs a region fails in region().
    Reader(const TextureAtlas* atlas, float scale) : _atlas(atlas), _scale(scale) {}

    void read(const Json::Value& root, SkeletonData& data) {
        requireObject(root, "the document");
        _data = &data;
        // The order of the sections matters. Slots name bones, skins name slots and count bones,
        // and animations refer to bones, slots, skins and events, so each section is read after
        // those it looks things up in.
        readBones(root);
        readSlots(root);
        // JsonCpp walks an object's members sorted by name, so skins, events and animations are
        // stored in that order and not in the order of the file.
        if (const Json::Value* skins = objectMember(root, "skins"))
            for (auto it = skins->begin(); it != skins->end(); ++it) readSkin(it.name(), *it);
        if (const Json::Value* events = objectMember(root, "events"))
            for (auto it = events->begin(); it != events->end(); ++it) readEvent(it.name(), *it);
        if (const Json::Value* animations = objectMember(root, "animations"))
            for (auto it = animations->begin(); it != animations->end(); ++it)
                within("animation " + quoted(it.name()), [&] { readAnimation(it.name(), *it); });
    }

private:
    // Runs `body`, prefixing any error it raises with `context`.
    template <typename Body>
    static void within(const std::string& context, Body body) {
        // Nested calls add their prefixes from the inside out, giving for example "animation
        // 'walk': bone 'hip': a key frame of 'rotate' has no 'time'". Only ReadError is caught
        // here; other exceptions go up to readSkeletonData() without a prefix.
        try {
            body();
        } catch (const ReadError& error) {
            fail(context + ": " + error.what());
        }
    }

    int boneIndex(const std::string& name) const {
        // Uses find() because operator[] would quietly add an unknown name with index 0.
        auto it = _boneIndex.find(name);
        if (it == _boneIndex.end()) fail("bone " + quoted(name) + " not found");
        return it->second;
    }

    int slotIndex(const std::string& name) const {
        auto it = _slotIndex.find(name);
        if (it == _slotIndex.end()) fail("slot " + quoted(name) + " not found");
        return it->second;
    }

    // --- bones and slots

    void readBones(const Json::Value& root) {
        const Json::Value* bones = arrayMember(root, "bones");
        if (!bones) return;
        for (const Json::Value& bone : *bones) {
            requireObject(bone, "a bone");
            BoneData data;
            // Read outside within() because the name is part of the error prefix.
            data.name = requiredText(bone, "name");
            within("bone " + quoted(data.name), [&] {
                // The name enters the map only after the bone has been read, so a bone that names
                // itself as parent is refused along with one that names a later bone. This gives
                // the parents-first order that Skeleton's constructor and updateWorldTransform()
                // depend on.
                if (_boneIndex.count(data.name)) fail("listed twice");
                std::string parent = text(bone, "parent", "");
                if (!parent.empty()) {
                    if (!_boneIndex.count(parent))
                        fail("parent " + quoted(parent) +
                             " not found among the bones listed before it");
                    data.parent = _boneIndex[parent];
                }
                // Only lengths and positions take the loader's scale; angles and scale factors
                // have no length in them.
                data.length = number(bone, "length", 0) * _scale;
                data.x = number(bone, "x", 0) * _scale;
                data.y = number(bone, "y", 0) * _scale;
                data.rotation = number(bone, "rotation", 0);
                data.scaleX = number(bone, "scaleX", 1);
                data.scaleY = number(bone, "scaleY", 1);
            });
            // The size before the push is the new bone's index. The name has to be recorded first,
            // because push_back moves it out of `data`.
            _boneIndex[data.name] = int(_data->bones().size());
            _data->bones().push_back(std::move(data));
        }
    }

    void readSlots(const Json::Value& root) {
        const Json::Value* slots = arrayMember(root, "slots");
        if (!slots) return;
        for (const Json::Value& slot : *slots) {
            requireObject(slot, "a slot");
            SlotData data;
            data.name = requiredText(slot, "name");
            within("slot " + quoted(data.name), [&] {
                if (_slotIndex.count(data.name)) fail("listed twice");
                // The bone is required, and resolving it here ensures that Skeleton can index its
                // bone list with it unchecked.
                data.bone = boneIndex(requiredText(slot, "bone"));
                data.attachmentName = text(slot, "attachment", "");
                data.color = color(slot, "color");
            });
            // As with bones, the index is taken and the name recorded before `data` is moved away.
            // List order is the setup draw order, and draw order offsets count from it.
            _slotIndex[data.name] = int(_data->slots().size());
            _data->slots().push_back(std::move(data));
        }
    }

    // --- skins and attachments

    void readSkin(const std::string& name, const Json::Value& skinValue) {
        within("skin " + quoted(name), [&] {
            requireObject(skinValue, "the skin");
            auto skin = std::make_unique<Skin>(name);
            for (auto slot = skinValue.begin(); slot != skinValue.end(); ++slot) {
                // The local variable hides the method of the same name, hence the `this->`.
                int slotIndex = this->slotIndex(slot.name());
                requireObject(*slot, "slot " + quoted(slot.name()));
                for (auto entry = slot->begin(); entry != slot->end(); ++entry)
                    within("attachment " + quoted(entry.name()) + " of slot " + quoted(slot.name()),
                           [&] {
                               // Attachments are filed under the slot index and their key in the
                               // skin, the same pair Skeleton::getAttachment() searches by.
                               skin->addAttachment(slotIndex, entry.name(),
                                                   readAttachment(entry.name(), *entry));
                           });
            }
            _data->addSkin(std::move(skin));
        });
    }

    const TextureAtlas::Region& region(const std::string& path) const {
        // With no atlas every lookup fails here. Bounding boxes never ask for a region, so they
        // still load.
        const TextureAtlas::Region* region = _atlas ? _atlas->findRegion(path) : nullptr;
        if (!region) fail("region " + quoted(path) + " not found in the atlas");
        return *region;
    }

    Texture2D* texture(const TextureAtlas::Region& region) const {
        // Callers pass a region obtained from region(), which fails without an atlas, so _atlas is
        // not null here.
        return _atlas->getTexture(region);
    }

    // Checks the members of one attachment and builds it. The key names the attachment, while the
    // path only picks the atlas region, so two attachments can show the same image under different
    // names.
    std::unique_ptr<Attachment> readAttachment(const std::string& key, const Json::Value& value) {
        requireObject(value, "the attachment");
        std::string type = text(value, "type", "region");
        // The region is named by "path", else by "name", else by the key. Key "head" with name
        // "head-blue" and no path uses region "head-blue", yet the attachment is still called
        // "head".
        std::string path = text(value, "path", text(value, "name", key));
        if (type == "region") {
            const TextureAtlas::Region& r = region(path);
            RegionAttachment::Placement p;
            p.x = number(value, "x", 0) * _scale;
            p.y = number(value, "y", 0) * _scale;
            p.rotation = number(value, "rotation", 0);
            p.scaleX = number(value, "scaleX", 1);
            p.scaleY = number(value, "scaleY", 1);
            // Without an explicit size the image's untrimmed size is used, and either one is
            // scaled: an original width of 64 at scale 0.5 gives 32.
            p.width = number(value, "width", float(r.originalWidth)) * _scale;
            p.height = number(value, "height", float(r.originalHeight)) * _scale;
            return std::make_unique<RegionAttachment>(key, path, r, texture(r), p,
                                                      color(value, "color"));
        }
        if (type == "boundingbox") {
            std::vector<float> vertices = numbers(value, "vertices", _scale);
            if (vertices.size() % 2 != 0) fail("'vertices' must hold x, y pairs");
            return std::make_unique<BoundingBoxAttachment>(key, std::move(vertices));
        }
        if (type == "mesh") {
            std::vector<float> vertices = numbers(value, "vertices", _scale);
            std::vector<float> uvs = numbers(value, "uvs", 1);
            if (vertices.size() % 2 != 0) fail("'vertices' must hold x, y pairs");
            // Equal lengths also prove that the uvs come in pairs, since the vertices were checked
            // just before.
            if (uvs.size() != vertices.size()) fail("'uvs' and 'vertices' differ in length");
            // The triangles and the hull are checked while `vertices` still has its contents; the
            // constructor call below moves them away.
            std::vector<int> tris = triangles(value, vertices.size() / 2);
            int hullLength = hull(value, vertices.size() / 2);
            const TextureAtlas::Region& r = region(path);
            return std::make_unique<MeshAttachment>(key, path, r, texture(r), std::move(vertices),
                                                    uvs, std::move(tris), hullLength,
                                                    color(value, "color"));
        }
        // Both type names stand for the same layout and build the same class.
        if (type == "skinnedmesh" || type == "weightedmesh") {
            std::vector<int> bones;
            std::vector<float> weights;
            // The vertex count cannot be had from the array's length, because vertices with more
            // bones take more floats. The uvs, triangles and hull are all checked against the
            // count returned here.
            size_t vertexCount = readWeights(value, bones, weights);
            std::vector<float> uvs = numbers(value, "uvs", 1);
            if (uvs.size() != vertexCount * 2) fail("'uvs' must hold an x, y pair per vertex");
            std::vector<int> tris = triangles(value, vertexCount);
            int hullLength = hull(value, vertexCount);
            const TextureAtlas::Region& r = region(path);
            return std::make_unique<WeightedMeshAttachment>(
                key, path, r, texture(r), std::move(bones), std::move(weights), uvs,
                std::move(tris), hullLength, color(value, "color"));
        }
        fail("unknown attachment type " + quoted(type));
    }

    // Per vertex: a bone count, then bone index, x, y, weight for each bone.
    // Returns the number of vertices.
    size_t readWeights(const Json::Value& value, std::vector<int>& bones,
                       std::vector<float>& weights) {
        // Read with scale 1 because the array mixes counts, bone indices and weights with
        // positions. Only the positions are scaled further down.
        std::vector<float> raw = numbers(value, "vertices", 1);
        size_t vertexCount = 0, boneCount = _data->bones().size();
        // For example 1, 0, 5, 6, 1, 2, 0, 1, 2, 0.5, 1, 3, 4, 0.5 holds two vertices. At scale 1,
        // `bones` becomes 1, 0, 2, 0, 1 and `weights` becomes 5, 6, 1, 1, 2, 0.5, 3, 4, 0.5.
        for (size_t i = 0; i < raw.size(); ++vertexCount) {
            float count = raw[i++];
            // The count must be whole, not negative, and leave four floats per bone in the array,
            // so a count of 2 needs 8 more. This bounds the reads in the loop below and also the
            // conversion to int. A count of 0 passes.
            if (count < 0 || count != std::floor(count) ||
                double(count) * 4 > double(raw.size() - i))
                fail("'vertices' holds a bad bone count");
            bones.push_back(int(count));
            for (int k = 0; k < int(count); ++k, i += 4) {
                float bone = raw[i];
                // Tested as a float before the conversion, so a fractional index such as 1.5 is
                // refused, not rounded down to another bone.
                if (bone < 0 || bone != std::floor(bone) || bone >= float(boneCount))
                    fail("'vertices' names a bone that does not exist");
                bones.push_back(int(bone));
                weights.push_back(raw[i + 1] * _scale);
                weights.push_back(raw[i + 2] * _scale);
                weights.push_back(raw[i + 3]);
            }
        }
        return vertexCount;
    }

    // --- events

    void readEvent(const std::string& name, const Json::Value& value) {
        within("event " + quoted(name), [&] {
            auto event = std::make_unique<EventData>();
            event->name = name;
            requireObject(value, "the event");
            // These values become the defaults for every key of this event that leaves them out;
            // see readEventTimeline().
            event->intValue = integer(value, "int", 0);
            event->floatValue = number(value, "float", 0);
            event->stringValue = text(value, "string", "");
            _data->addEvent(std::move(event));
        });
    }

    // --- animations and timelines

    // Checks the key frames of one timeline and returns them; null when absent.
    const Json::Value* frames(const Json::Value& object, const char* key) {
        // Every timeline gets its keys through here, so the code that builds them can take times
        // as present, not negative and in order.
        const Json::Value* list = arrayMember(object, key);
        // An empty list counts as absent, so no timeline is made without keys.
        if (!list || list->empty()) return nullptr;
        float previous = 0;
        for (const Json::Value& frame : *list) {
            requireObject(frame, "a key frame");
            if (!member(frame, "time")) fail("a key frame of " + quoted(key) + " has no 'time'");
            float time = number(frame, "time", 0);
            if (time < 0) fail("a key frame of " + quoted(key) + " has a negative time");
            // Equal times are allowed; only a step backwards is an error. Times 0, 0.5, 0.5 pass
            // and 0, 0.5, 0.4 do not.
            if (time < previous)
                fail("the key frames of " + quoted(key) + " are not in time order");
            previous = time;
        }
        return list;
    }

    // frames() has already insisted on a time, so the fallback of 0 is not reached for its keys.
    static float timeOf(const Json::Value& frame) { return number(frame, "time", 0); }

    void readAnimation(const std::string& name, const Json::Value& value) {
        requireObject(value, "the animation");
        auto animation = std::make_unique<AnimationData>(name);
        if (const Json::Value* bones = objectMember(value, "bones"))
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                // Resolved outside within(), so an unknown bone is reported once by name and not
                // under a prefix that repeats it.
                int bone = boneIndex(it.name());
                within("bone " + quoted(it.name()),
                       [&] { readBoneTimelines(bone, *it, *animation); });
            }
        if (const Json::Value* slots = objectMember(value, "slots"))
            for (auto it = slots->begin(); it != slots->end(); ++it) {
                int slot = slotIndex(it.name());
                within("slot " + quoted(it.name()),
                       [&] { readSlotTimelines(slot, *it, *animation); });
            }
        // Either spelling is read in the same way. A file that has both gets timelines from both,
        // and the same holds for the two draw order keys below.
        for (const char* key : {"ffd", "deform"})
            if (const Json::Value* skins = objectMember(value, key))
                within(quoted(key), [&] { readDeformTimelines(*skins, *animation); });
        for (const char* key : {"drawOrder", "draworder"})
            if (const Json::Value* list = frames(value, key)) readDrawOrder(*list, *animation);
        if (const Json::Value* list = frames(value, "events")) readEventTimeline(*list, *animation);
        // Handed over only when complete. An error above destroys the half-built animation during
        // unwinding.
        _data->addAnimation(std::move(animation));
    }

    void readBoneTimelines(int bone, const Json::Value& value, AnimationData& animation) {
        requireObject(value, "the bone's timelines");
        struct Kind {
            const char* key;
            BoneTimeline::Property property;
            float scale, fallback;
        };
        // Only translation takes the loader's scale. A missing member means no change: 0 for
        // angles and offsets, 1 for scale factors. A translate key with x 10 and no y, at scale
        // 0.5, becomes (5, 0).
        const Kind kinds[] = {{"rotate", BoneTimeline::Property::Rotate, 1, 0},
                              {"translate", BoneTimeline::Property::Translate, _scale, 0},
                              {"scale", BoneTimeline::Property::Scale, 1, 1}};
        for (const Kind& kind : kinds) {
            const Json::Value* list = frames(value, kind.key);
            if (!list) continue;
            auto timeline = std::make_unique<BoneTimeline>(kind.property, bone, int(list->size()));
            int i = 0;
            for (const Json::Value& frame : *list) {
                // Rotation keys carry their value in "angle", and it travels as x.
                float x = kind.property == BoneTimeline::Property::Rotate
                              ? number(frame, "angle", 0)
                              : number(frame, "x", kind.fallback);
                float y = number(frame, "y", kind.fallback);
                timeline->setFrame(i++, timeOf(frame), x * kind.scale, y * kind.scale,
                                   curve(frame));
            }
            animation.addTimeline(std::move(timeline));
        }
    }

    void readSlotTimelines(int slot, const Json::Value& value, AnimationData& animation) {
        requireObject(value, "the slot's timelines");
        if (const Json::Value* list = frames(value, "attachment")) {
            auto timeline = std::make_unique<AttachmentTimeline>(slot, int(list->size()));
            int i = 0;
            for (const Json::Value& frame : *list) {
                // Left unset when the key has no name or a null one, which keeps that case apart
                // from a name given as an empty string.
                std::optional<std::string> name;
                if (member(frame, "name")) name = text(frame, "name", "");
                timeline->setFrame(i++, timeOf(frame), std::move(name));
            }
            animation.addTimeline(std::move(timeline));
        }
        if (const Json::Value* list = frames(value, "color")) {
            auto timeline = std::make_unique<ColorTimeline>(slot, int(list->size()));
            int i = 0;
            // A key without a colour gets opaque white from color().
            for (const Json::Value& frame : *list)
                timeline->setFrame(i++, timeOf(frame), color(frame, "color"), curve(frame));
            animation.addTimeline(std::move(timeline));
        }
    }

    void readDeformTimelines(const Json::Value& skins, AnimationData& animation) {
        for (auto skinIt = skins.begin(); skinIt != skins.end(); ++skinIt) {
            // Needs the skins to be loaded already, because a deform timeline is tied to one
            // attachment object and not just to a name.
            const Skin* skin = _data->findSkin(skinIt.name());
            if (!skin) fail("skin " + quoted(skinIt.name()) + " not found");
            requireObject(*skinIt, "skin " + quoted(skinIt.name()));
            for (auto slotIt = skinIt->begin(); slotIt != skinIt->end(); ++slotIt) {
                int slot = slotIndex(slotIt.name());
                requireObject(*slotIt, "slot " + quoted(slotIt.name()));
                for (auto it = slotIt->begin(); it != slotIt->end(); ++it) {
                    // Searches the named skin alone; the fallback to the default skin that
                    // Skeleton::getAttachment() makes does not apply here.
                    const Attachment* attachment = skin->getAttachment(slot, it.name());
                    if (!attachment) fail("attachment " + quoted(it.name()) + " not found");
                    within("attachment " + quoted(it.name()), [&] {
                        // The slot's object and the key are passed, not the list itself, because
                        // frames() does the lookup and puts the key into its messages. The string
                        // behind c_str() is a temporary that lives until this call returns.
                        readDeformTimeline(slot, *attachment, *slotIt, it.name().c_str(),
                                           animation);
                    });
                }
            }
        }
    }

    void readDeformTimeline(int slot, const Attachment& attachment, const Json::Value& slotValue,
                            const char* key, AnimationData& animation) {
        // What a key's offsets are added to: the mesh's vertices, or a weighted
        // mesh's bone-space positions.
        std::vector<float> setup;
        // The type test is what makes the static_cast below valid.
        if (attachment.getType() == AttachmentType::Mesh) {
            setup = static_cast<const MeshAttachment&>(attachment).getVertices();
        } else if (attachment.getType() == AttachmentType::WeightedMesh) {
            const std::vector<float>& weights =
                static_cast<const WeightedMeshAttachment&>(attachment).getWeights();
            // Weights come as x, y, weight triples, and only x and y can be deformed: 5, 6, 1, 1,
            // 2, 0.5 gives a setup of 5, 6, 1, 2. Offsets for such a mesh therefore run over each
            // bone's share of a vertex, not over the vertices.
            for (size_t i = 0; i + 2 < weights.size(); i += 3) {
                setup.push_back(weights[i]);
                setup.push_back(weights[i + 1]);
            }
        } else {
            fail("only meshes can be deformed");
        }
        const Json::Value* list = frames(slotValue, key);
        if (!list) return;
        // Taken before `setup` is moved into the timeline, since the checks below still need it.
        size_t length = setup.size();
        auto timeline =
            std::make_unique<DeformTimeline>(slot, attachment, std::move(setup), int(list->size()));
        int i = 0;
        for (const Json::Value& frame : *list) {
            // A key without vertices has no offsets and so stands for the setup shape.
            std::vector<float> offsets = numbers(frame, "vertices", _scale);
            int start = integer(frame, "offset", 0);
            // `start` is compared with the length first, so the subtraction cannot wrap around.
            // For a length of 8, a start of 6 leaves room for 2 offsets, and a start of 8 is
            // accepted only with none.
            if (start < 0 || size_t(start) > length || offsets.size() > length - size_t(start))
                fail("a key frame's vertices do not fit the mesh");
            timeline->setFrame(i++, timeOf(frame), start, std::move(offsets), curve(frame));
        }
        animation.addTimeline(std::move(timeline));
    }

    void readDrawOrder(const Json::Value& list, AnimationData& animation) {
        size_t slotCount = _data->slots().size();
        auto timeline = std::make_unique<DrawOrderTimeline>(int(list.size()));
        int i = 0;
        for (const Json::Value& frame : list) {
            std::vector<DrawOrderTimeline::Move> moves;
            // A key without offsets leaves `moves` empty, which stands for the setup order.
            if (const Json::Value* offsets = arrayMember(frame, "offsets"))
                within("draw order", [&] { moves = drawOrderMoves(*offsets, slotCount); });
            timeline->setFrame(i++, timeOf(frame), std::move(moves));
        }
        animation.addTimeline(std::move(timeline));
    }

    // Each named slot moves by its offset from its setup place; the places must be
    // inside the order and distinct (the slots not named fill the others).
    std::vector<DrawOrderTimeline::Move> drawOrderMoves(const Json::Value& offsets,
                                                        size_t slotCount) {
        std::vector<DrawOrderTimeline::Move> moves;
        for (const Json::Value& entry : offsets) {
            requireObject(entry, "an offset");
            int slot = slotIndex(requiredText(entry, "slot"));
            int offset = integer(entry, "offset", 0);
            long place = long(slot) + offset;
            // With four slots, slot 1 may move by -1 to 2, landing on places 0 to 3.
            if (place < 0 || place >= long(slotCount))
                fail("an offset moves a slot outside the order");
            moves.emplace_back(slot, offset);  // an offset of 0 holds the slot in place
        }
        // Pairs sort by slot first. DrawOrderTimeline::apply() walks the moves in that order, and
        // a slot listed twice ends up next to itself for the check below.
        std::sort(moves.begin(), moves.end());
        std::vector<int> places;
        for (size_t m = 0; m < moves.size(); ++m) {
            if (m > 0 && moves[m - 1].first == moves[m].first) fail("a slot is moved twice");
            places.push_back(moves[m].first + moves[m].second);
        }
        // Equal places become neighbours after sorting. Slot 0 moved by 1 and slot 2 moved by -1
        // both land on place 1 and are refused; otherwise apply() would overwrite one of them and
        // leave another place null.
        std::sort(places.begin(), places.end());
        if (std::adjacent_find(places.begin(), places.end()) != places.end())
            fail("two slots are moved onto the same place");
        return moves;
    }

    void readEventTimeline(const Json::Value& list, AnimationData& animation) {
        auto timeline = std::make_unique<EventTimeline>(int(list.size()));
        int i = 0;
        for (const Json::Value& frame : list) {
            std::string name = requiredText(frame, "name");
            // The key stores this pointer, which stays valid because SkeletonData allocates each
            // event separately.
            const EventData* data = _data->findEvent(name);
            if (!data) fail("event " + quoted(name) + " not found");
            AnimationEvent event;
            event.data = data;
            event.time = timeOf(frame);
            // A key that leaves out a value takes the event's own: with "int" 5 on the event, a
            // key without "int" fires with 5.
            event.intValue = integer(frame, "int", data->intValue);
            event.floatValue = number(frame, "float", data->floatValue);
            event.stringValue = text(frame, "string", data->stringValue);
            timeline->setFrame(i++, std::move(event));
        }
        animation.addTimeline(std::move(timeline));
    }

    // Borrowed from the caller, which holds the atlas for as long as the Reader runs.
    const TextureAtlas* _atlas;
    float _scale;
    // Set by read(), which has to run before any other method that uses it.
    SkeletonData* _data = nullptr;
    // Name to position in the data's bone and slot lists. Filled entry by entry, so finding a name
    // also means that it was listed earlier.
    std::unordered_map<std::string, int> _boneIndex, _slotIndex;
};

}  // namespace

// --- the public entry points

std::shared_ptr<SkeletonData> SkeletonJson::readSkeletonData(const std::string& json,
                                                             const std::string& name) {
    // Clears the message of an earlier call, so after a successful read the error is empty.
    _error.clear();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    // Anything but white space or comments after the document's value makes the parse fail.
    builder["failIfExtra"] = true;
    Json::Value root;
    std::string problem;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    bool parsed = false;
    try {
        parsed = reader->parse(json.data(), json.data() + json.size(), &root, &problem);
    } catch (const std::exception& error) {
        // The parser throws, rather than reports, nesting deeper than its limit.
        problem = error.what();
    }
    if (!parsed) {
        // JsonCpp ends its messages with a line break, which is trimmed to keep the error text on
        // one line's end.
        while (!problem.empty() && (problem.back() == '\n' || problem.back() == ' '))
            problem.pop_back();
        _error = name + ": malformed JSON: " + problem;
        return nullptr;
    }
    // Filled in place by the reader and returned only if everything was read; on an error this
    // last reference goes and the partial data with it.
    auto data = std::make_shared<SkeletonData>(_atlas);
    try {
        Reader(_atlas.get(), _scale).read(root, *data);
    } catch (const ReadError& error) {
        _error = name + ": " + error.what();
        return nullptr;
    } catch (const std::exception& error) {
        // The parser's own checks stand behind ours; reaching them is still a bad file.
        _error = name + ": " + error.what();
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path) {
    // A null key means that the bytes are already plain JSON.
    return readFile(path, nullptr);
}

std::shared_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path,
                                                                 unsigned char key) {
    // The address of the parameter is good for the whole call, and readFile() does not keep it.
    return readFile(path, &key);
}

std::shared_ptr<SkeletonData> SkeletonJson::readFile(const std::string& path,
                                                     const unsigned char* key) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    // A file that is not found and a file with no bytes end in the same error below.
    std::vector<uint8_t> bytes =
        fullPath.empty() ? std::vector<uint8_t>() : files->getDataFromFile(fullPath);
    if (bytes.empty()) {
        _error = "Unable to read skeleton file: " + path;
        return nullptr;
    }
    if (key) {
        // encryptDecrypt() takes an int length, so larger data goes through in pieces. Each byte
        // is XOR-ed regardless of its position, so the cuts do not affect the result.
        // 3,000,000,000 bytes are done as 2,147,483,647 and then 852,516,353.
        for (size_t done = 0; done < bytes.size(); done += INT_MAX)
            encryptDecrypt(bytes.data() + done, int(std::min<size_t>(INT_MAX, bytes.size() - done)),
                           *key);
    }
    // The path as the caller gave it, not the resolved one, starts any error message from here on.
    return readSkeletonData(std::string(bytes.begin(), bytes.end()), path);
}

}  // namespace engine
