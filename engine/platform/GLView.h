// The surface the game draws on: its size in pixels and the context attributes
// the game asks for. The host owns the real window; this object describes it.
#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class GLView {
public:
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // A view of the default size (1600 x 800); the host resizes it to its window.
    static GLView* create(const std::string& name);
    static GLView* createWithRect(const std::string& name, const Rect& rect);

    const std::string& getName() const { return _name; }
    Size getFrameSize() const { return _frameSize; }
    // Also tells the frame-size hook, through which the director follows its view.
    void setFrameSize(float width, float height);

    // Called with each view and its new frame size; one hook for all views.
    using FrameSizeHook = void (*)(GLView* view, const Size& size);
    static void setFrameSizeHook(FrameSizeHook hook);

private:
    GLView() = default;
    std::string _name;
    Size _frameSize{1600, 800};
};

}  // namespace engine
