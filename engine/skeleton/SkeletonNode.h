// A scene-graph node that shows one skeleton and plays its animations.
//
// Created from a skeleton JSON file and its atlas (and a scale applied to all
// lengths), or from a scrambled skeleton file: the same with a key byte that every
// byte of the skeleton file is XOR-ed with before parsing (the atlas stays plain).
// The node advances its animation state every frame through the scheduler while
// it is on stage and not covered by a screen drawn over it (see Node::isCovered);
// update(dt) advances it by hand. It draws every slot's region or
// mesh as textured triangles tinted by the skeleton, slot and attachment colours
// and by the node's displayed colour and opacity.
//
// A skeleton or atlas that cannot be read or parsed logs one line and leaves the
// node empty: it draws nothing, and animation calls do nothing and return null.
//
// Ownership: the node owns its skeleton and animation state. The skeleton data,
// with its atlas and the atlas's page textures, is shared with every node made
// from it by createWithData and lives as long as the last of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class SkeletonData;

class SkeletonNode : public Node {
public:
    static SkeletonNode* createWithFile(const std::string& skeletonPath,
                                        const std::string& atlasPath, float scale = 1);
    static SkeletonNode* createWithFile(unsigned char key, const std::string& skeletonPath,
                                        const std::string& atlasPath, float scale = 1);
    // Shares already loaded data (null gives an empty node).
    static SkeletonNode* createWithData(const std::shared_ptr<const SkeletonData>& data);

    // Files or data that cannot be loaded leave an empty node (isLoaded() is false
    // and one log line says why): init fails only when the node itself does.
    using Node::init;
    bool init(const std::string& skeletonPath, const std::string& atlasPath, float scale);
    bool init(unsigned char key, const std::string& skeletonPath, const std::string& atlasPath,
              float scale);
    bool init(const std::shared_ptr<const SkeletonData>& data);

    // False when the files could not be loaded; the node is then empty.
    bool isLoaded() const { return _skeleton != nullptr; }
    // Why loading failed; empty when it did not.
    const std::string& getLoadError() const { return _loadError; }
    // The skeleton file the node was created from (empty for createWithData).
    const std::string& getSkeletonFile() const { return _skeletonFile; }
    // May be changed by hand: counts as a change to what is drawn.
    Skeleton* getSkeleton() {
        markDrawChanged();
        return _skeleton.get();
    }
    AnimationState* getState() { return _state.get(); }

    // --- animation (see AnimationState)
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTrack(int trackIndex = 0);
    void clearTracks();
    // Sets the end listener of `entry`; a null entry is ignored.
    void setTrackEndListener(TrackEntry* entry, TrackEntry::Listener listener);
    // Listeners for every entry of every track.
    void setStartListener(TrackEntry::Listener listener);
    void setEndListener(TrackEntry::Listener listener);
    void setCompleteListener(TrackEntry::CompleteListener listener);
    void setEventListener(TrackEntry::EventListener listener);
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // --- pose
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    bool setSkin(const std::string& name);
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Call after changing bones by hand; animation updates do it themselves.
    void updateWorldTransform();

    // Around every attachment shown now, in this node's space (Rect::ZERO when
    // empty).
    Rect getSkeletonBounds() const;
    // The same box in the parent's space. The content size plays no part.
    Rect getBoundingBox() const override;

    // Advances the animations by `dt` seconds and poses the skeleton.
    void update(float dt) override;
    // Waits while covered or with nothing to play.
    float getUpdateIdleTime() const override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const DrawState& state) override;
    std::string getDescription() const override { return "SkeletonNode"; }

protected:
    SkeletonNode() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    bool load(const std::string& skeletonPath, const std::string& atlasPath, float scale,
              const unsigned char* key);
    void flush(Renderer& renderer, Texture2D* texture);

    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    std::string _loadError;
    std::string _skeletonFile;
    float _timeScale = 1;
    // Reused from frame to frame so that drawing allocates nothing once warm.
    std::vector<float> _worldVertices;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
