/*
 * Loads skeleton data with its atlas, plays animations on it and draws the posed result as batched
 * textured triangles. The load path looks in a map of weak references, parses on a miss and hands
 * the shared data to init(), which builds a skeleton and an animation state over it. Each frame
 * update() advances the state, poses the skeleton and then recomputes world transforms, the order
 * draw() relies on for its vertices. A failed load still leaves a usable node without skeleton or
 * state, so the methods that use either test for null first.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureAtlas.h"
#include "engine/skeleton/TexturedAttachment.h"

namespace engine {

namespace {
// Clamping comes before the conversion because tint products may leave 0..1, and a value outside a
// byte would wrap. Halves round up: 0.5 gives 127.5 and so 128.
uint8_t toByte(float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Skeleton data read from files, shared by every node made from the same files
// while one of them lives (a screen's probe of an animal's reach, an animal made
// again for each reaction), so that the files are read and parsed once. Only weak
// references: the data, its atlas and the atlas's pictures go with the last node.
// Engine thread only.
std::map<std::string, std::weak_ptr<const SkeletonData>>& loadedData() {
    static std::map<std::string, std::weak_ptr<const SkeletonData>> loaded;
    return loaded;
}

// Covers everything that changes the parsed result, so two nodes share data only when paths, scale
// and key all agree. Nine significant digits tell any two floats apart, and -1, outside the byte
// range, means no key. Paths "a" and "b" at scale 0.5 without a key give "a\nb\n0.5\n-1".
std::string dataKey(const std::string& skeletonPath, const std::string& atlasPath, float scale,
                    const unsigned char* key) {
    char tail[48];
    snprintf(tail, sizeof tail, "\n%.9g\n%d", double(scale), key ? int(*key) : -1);
    return skeletonPath + "\n" + atlasPath + tail;
}
}  // namespace

SkeletonNode* SkeletonNode::createWithFile(const std::string& skeletonPath,
                                           const std::string& atlasPath, float scale) {
    return engine::create<SkeletonNode>(skeletonPath, atlasPath, scale);
}

SkeletonNode* SkeletonNode::createWithFile(unsigned char key, const std::string& skeletonPath,
                                           const std::string& atlasPath, float scale) {
    return engine::create<SkeletonNode>(key, skeletonPath, atlasPath, scale);
}

SkeletonNode* SkeletonNode::createWithData(const std::shared_ptr<const SkeletonData>& data) {
    return engine::create<SkeletonNode>(data);
}

bool SkeletonNode::init(const std::string& skeletonPath, const std::string& atlasPath,
                        float scale) {
    return load(skeletonPath, atlasPath, scale, nullptr);
}

bool SkeletonNode::init(unsigned char key, const std::string& skeletonPath,
                        const std::string& atlasPath, float scale) {
    // The address of the parameter is enough, since load() uses the key only during the call.
    return load(skeletonPath, atlasPath, scale, &key);
}

bool SkeletonNode::load(const std::string& skeletonPath, const std::string& atlasPath, float scale,
                        const unsigned char* key) {
    _skeletonFile = skeletonPath;
    auto& loaded = loadedData();
    std::string cacheKey = dataKey(skeletonPath, atlasPath, scale, key);
    if (auto found = loaded.find(cacheKey); found != loaded.end()) {
        // lock() takes a strong reference in the same step as the test, so the data cannot go
        // between finding it and building the skeleton. A dead entry is erased and the files are
        // read again.
        if (std::shared_ptr<const SkeletonData> shared = found->second.lock()) return init(shared);
        loaded.erase(found);
    }
    std::shared_ptr<const TextureAtlas> atlas =
        TextureAtlas::createFromFile(atlasPath, true, &_loadError);
    if (!atlas) {
        log("SkeletonNode: %s", _loadError.c_str());
        // The typed null pointer picks the init() overload for data. That returns true for null,
        // so a missing atlas yields an empty node with the reason in _loadError, not a failed
        // creation.
        return init(std::shared_ptr<const SkeletonData>());
    }
    SkeletonJson reader(atlas);
    reader.setScale(scale);
    std::shared_ptr<SkeletonData> data = key ? reader.readSkeletonDataFile(skeletonPath, *key)
                                             : reader.readSkeletonDataFile(skeletonPath);
    if (!data) {
        _loadError = reader.getError();
        log("SkeletonNode: %s", _loadError.c_str());
        return init(std::shared_ptr<const SkeletonData>());
    }
    std::shared_ptr<const SkeletonData> shared(std::move(data));
    // Entries whose data has gone are dropped as new ones come.
    std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
    // The map keeps a weak reference only; `shared` holds the data until the skeleton and state
    // made in init() take it over.
    loaded[cacheKey] = shared;
    return init(shared);
}

// Skeleton and state are made together from the same data or not at all, which is why other
// methods may test one and use both.
bool SkeletonNode::init(const std::shared_ptr<const SkeletonData>& data) {
    if (!Node::init()) return false;
    if (!data) return true;  // an empty node
    _skeleton = std::make_unique<Skeleton>(data);
    _state = std::make_unique<AnimationState>(data);
    // World transforms are computed at once, so that bounds and drawing are right before the first
    // update.
    _skeleton->updateWorldTransform();
    scheduleUpdate();
    return true;
}

// --- animation

TrackEntry* SkeletonNode::setAnimation(int trackIndex, const std::string& name, bool loop) {
    markDrawChanged();
    return _state ? _state->setAnimation(trackIndex, name, loop) : nullptr;
}

TrackEntry* SkeletonNode::addAnimation(int trackIndex, const std::string& name, bool loop,
                                       float delay) {
    markDrawChanged();
    return _state ? _state->addAnimation(trackIndex, name, loop, delay) : nullptr;
}

TrackEntry* SkeletonNode::getCurrent(int trackIndex) const {
    return _state ? _state->getCurrent(trackIndex) : nullptr;
}

void SkeletonNode::clearTrack(int trackIndex) {
    markDrawChanged();
    if (_state) _state->clearTrack(trackIndex);
}

void SkeletonNode::clearTracks() {
    markDrawChanged();
    // The state gets no skeleton here, so the pose stays as last applied.
    if (_state) _state->clearTracks();
}

void SkeletonNode::setTrackEndListener(TrackEntry* entry, TrackEntry::Listener listener) {
    // Works on the entry alone. Null is ignored, so the result of setAnimation() can be passed on
    // unchecked.
    if (entry) entry->setEndListener(std::move(listener));
}

void SkeletonNode::setStartListener(TrackEntry::Listener listener) {
    // Without a state the listener is dropped, not kept for later.
    if (_state) _state->setStartListener(std::move(listener));
}

void SkeletonNode::setEndListener(TrackEntry::Listener listener) {
    if (_state) _state->setEndListener(std::move(listener));
}

void SkeletonNode::setCompleteListener(TrackEntry::CompleteListener listener) {
    if (_state) _state->setCompleteListener(std::move(listener));
}

void SkeletonNode::setEventListener(TrackEntry::EventListener listener) {
    if (_state) _state->setEventListener(std::move(listener));
}

// --- pose

// A bone or slot handed out may be changed by hand.
Bone* SkeletonNode::findBone(const std::string& name) {
    markDrawChanged();
    return _skeleton ? _skeleton->findBone(name) : nullptr;
}

Slot* SkeletonNode::findSlot(const std::string& name) {
    markDrawChanged();
    return _skeleton ? _skeleton->findSlot(name) : nullptr;
}

bool SkeletonNode::setSkin(const std::string& name) {
    markDrawChanged();
    // False for an empty node as well as for an unknown skin.
    return _skeleton && _skeleton->setSkin(name);
}

bool SkeletonNode::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    markDrawChanged();
    return _skeleton && _skeleton->setAttachment(slotName, attachmentName);
}

void SkeletonNode::setToSetupPose() {
    markDrawChanged();
    if (_skeleton) _skeleton->setToSetupPose();
}

void SkeletonNode::setBonesToSetupPose() {
    markDrawChanged();
    if (_skeleton) _skeleton->setBonesToSetupPose();
}

void SkeletonNode::setSlotsToSetupPose() {
    markDrawChanged();
    if (_skeleton) _skeleton->setSlotsToSetupPose();
}

// Needed after bones are changed by hand with no track playing, because setting local values
// leaves the world transforms as they were.
void SkeletonNode::updateWorldTransform() {
    markDrawChanged();
    if (_skeleton) _skeleton->updateWorldTransform();
}

Rect SkeletonNode::getSkeletonBounds() const {
    return _skeleton ? _skeleton->getBounds() : Rect::ZERO;
}

Rect SkeletonNode::getBoundingBox() const {
    // Follows the current pose, so the box, given in the parent's space, changes as the animation
    // plays.
    return getNodeToParentTransform().applyToRect(getSkeletonBounds());
}

float SkeletonNode::getUpdateIdleTime() const {
    // The same conditions under which update() returns early; change the two together. The
    // skeleton test must come first, as an empty node has no state either.
    return !_skeleton || isCovered() || _state->getTrackCount() == 0 ? Scheduler::kForever : 0;
}

void SkeletonNode::update(float dt) {
    // Covered by a screen over it, the animation holds and goes on where it was;
    // with no track the pose stays as it is.
    if (!_skeleton || isCovered() || _state->getTrackCount() == 0) return;
    markDrawChanged();
    // A listener may remove this node from its parent; the extra reference keeps
    // it alive until this update is over.
    RefPtr<SkeletonNode> keepAlive(this);
    _state->update(dt * _timeScale);
    // Listeners run inside this call, after posing, so bones they change by hand still enter the
    // world transforms computed next.
    _state->apply(*_skeleton);
    _skeleton->updateWorldTransform();
}

// --- drawing

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                        const DrawState& state) {
    if (!_skeleton) return;
    const Color4F& tint = _skeleton->getColor();
    Color4F node = {state.color.r / 255.0f, state.color.g / 255.0f, state.color.b / 255.0f,
                    state.opacity};
    Texture2D* batchTexture = nullptr;
    for (const Slot* slot : _skeleton->getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        // Must precede the cast below: a bounding box is an attachment without texture, UVs or
        // triangles.
        if (!attachment || attachment->getType() == AttachmentType::BoundingBox) continue;
        const auto& textured = static_cast<const TexturedAttachment&>(*attachment);
        const Color4F& own = textured.getColor();
        const Color4F& slotColor = slot->getColor();
        float alpha = tint.a * slotColor.a * own.a * node.a;
        // Skipped before the texture comparison, so an invisible slot does not split a batch.
        if (alpha <= 0) continue;
        Color4B color(toByte(tint.r * slotColor.r * own.r * node.r),
                      toByte(tint.g * slotColor.g * own.g * node.g),
                      toByte(tint.b * slotColor.b * own.b * node.b), toByte(alpha));

        Texture2D* texture = textured.getTexture();
        if (!texture) texture = TextureCache::getInstance()->getErrorTexture();
        // Only neighbours in draw order share a batch, which keeps the overlap right: textures A,
        // A, B, A take three draw calls.
        if (texture != batchTexture) {
            flush(renderer, batchTexture);
            batchTexture = texture;
        }
        size_t length = size_t(attachment->getWorldVerticesLength());
        // The scratch buffer only grows and may hold leftovers of a larger attachment, so the loop
        // below goes by `length`, not by its size.
        if (_worldVertices.size() < length) _worldVertices.resize(length);
        attachment->computeWorldVertices(*slot, _worldVertices.data());
        const std::vector<float>& uvs = textured.getUVs();
        // Triangle indices count from the attachment's own first vertex. With 4 vertices already
        // batched, its triangle 0, 1, 2 becomes 4, 5, 6.
        int base = int(_vertices.size());
        for (size_t i = 0; i + 1 < length; i += 2) {
            Vec2 position = nodeToWorld.apply({_worldVertices[i], _worldVertices[i + 1]});
            _vertices.push_back({position, color, {uvs[i], uvs[i + 1]}});
        }
        for (int index : textured.getTriangles()) _indices.push_back(base + index);
    }
    // The loop flushes only on a texture change, so the last batch is still waiting here.
    flush(renderer, batchTexture);
}

void SkeletonNode::flush(Renderer& renderer, Texture2D* texture) {
    // Empty on the first texture of a draw, when there is nothing to send yet. Both buffers are
    // cleared together because the next base index is taken from the vertex count.
    if (!_indices.empty())
        renderer.drawTriangles(texture, _vertices.data(), int(_vertices.size()), _indices.data(),
                               int(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
