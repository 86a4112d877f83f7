// A rectangle of a texture, the unit of frame animations. Animation lists frames
// with one delay per frame.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Texture2D;

// Keeps a reference to its texture, so the image lives at least as long as the frame. The
// rectangle is stored as given, with no check against the image's size.
class SpriteFrame : public Ref {
public:
    // The whole image of `file` (through the texture cache); null if unreadable.
    static SpriteFrame* create(const std::string& file);
    // Null if the file cannot be loaded, as for the whole image.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;
    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    bool init(Texture2D* texture, const Rect& rect);

private:
    // Private, so that instances are made through engine::create(), the friend named below.
    SpriteFrame() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    RefPtr<Texture2D> _texture;
    Rect _rect;
};

// Shares ownership of its frames, so the caller's list may go away after creation.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delay; }
    unsigned getLoops() const { return _loops; }
    // Covers all loops: 4 frames with a delay of 0.1 and 2 loops give 0.8. Without frames it is 0.
    float getDuration() const { return _delay * _frames.size() * _loops; }
    // The flag is only carried here; it changes neither the frames nor the duration.
    void setRestoreOriginalFrame(bool restore) { _restore = restore; }
    bool getRestoreOriginalFrame() const { return _restore; }

private:
    Animation() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delay = 0;
    // At least 1, since init() turns 0 into 1.
    unsigned _loops = 1;
    bool _restore = false;
};

}  // namespace engine
