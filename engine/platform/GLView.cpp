/*
 * Holds the context attributes and the one frame-size hook shared by all views, and creates views
 * that record a name and a size.
 */
#include "engine/platform/GLView.h"

namespace engine {

namespace {
GLContextAttrs gAttrs;
GLView::FrameSizeHook gFrameSizeHook = nullptr;
}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { gAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return gAttrs; }

GLView* GLView::create(const std::string& name) {
    return createWithRect(name, Rect(0, 0, 1600, 800));
}

GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
    // The director that is given the view owns it.
    auto* view = new GLView();
    view->_name = name;
    // Set directly, so creating a view does not call the hook.
    view->_frameSize = rect.size;
    return view;
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    // The size is stored first, so getFrameSize() inside the hook gives the new one.
    if (gFrameSizeHook) gFrameSizeHook(this, _frameSize);
}

void GLView::setFrameSizeHook(FrameSizeHook hook) { gFrameSizeHook = hook; }

}  // namespace engine
