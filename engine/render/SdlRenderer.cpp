#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"

namespace engine {
// The vertex buffer lives in the source file so the header needs no SDL types.
struct SdlRenderer::VertexBuffer : std::vector<SDL_Vertex> {};

// GLX's copy of a part of the back buffer to the window (Mesa's drivers have it,
// software ones included), looked up through SDL so that no GL header is needed.
struct SdlRenderer::SubBufferPresent {
    void* (*currentDisplay)() = nullptr;
    unsigned long (*currentDrawable)() = nullptr;
    void (*copySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
    void (*queryDrawable)(void*, unsigned long, int, unsigned int*) = nullptr;
    void (*flush)() = nullptr;

    static std::unique_ptr<SubBufferPresent> find(SDL_Renderer* renderer) {
        SDL_RendererInfo info{};
        const char* video = SDL_GetCurrentVideoDriver();
        if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0 ||
            !video || std::strcmp(video, "x11") != 0)
            return nullptr;
        auto found = std::make_unique<SubBufferPresent>();
        auto lookUp = [](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                SDL_GL_GetProcAddress(name));
            return function != nullptr;
        };
        const char* (*clientString)(void*, int) = nullptr;
        if (!lookUp(found->currentDisplay, "glXGetCurrentDisplay") ||
            !lookUp(found->currentDrawable, "glXGetCurrentDrawable") ||
            !lookUp(found->copySubBuffer, "glXCopySubBufferMESA") ||
            !lookUp(found->queryDrawable, "glXQueryDrawable") || !lookUp(found->flush, "glFlush") ||
            !lookUp(clientString, "glXGetClientString"))
            return nullptr;
        // An entry point is returned for any name: the extension must be listed.
        constexpr int kExtensions = 3;
        void* display = found->currentDisplay();
        const char* extensions = display ? clientString(display, kExtensions) : nullptr;
        if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
        return found;
    }
};
}  // namespace engine

namespace engine {

namespace {
// Textures not drawn for this many frames are freed; they upload again if needed.
constexpr unsigned long kUnusedFrames = 300;
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    // The software renderer draws into the window's surface. SDL would otherwise
    // show that surface through a GL texture of the whole window, uploaded and
    // presented whole at every update, however few rectangles changed (on X11 it
    // then costs what a whole frame does); the display's own surface updates only
    // the rectangles given. The environment may still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        log("SdlRenderer: cannot create a renderer (%s)", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->_renderer = sdl;
    renderer->_window = window;
    renderer->_frameHeight = renderer->getTargetSize().height;
    renderer->_subPresent = SubBufferPresent::find(sdl);
    // The software renderer draws straight into the window's surface, which keeps
    // its pixels from frame to frame: it updates only the changed rectangles.
    SDL_RendererInfo info{};
    renderer->_surfacePresent = !renderer->_subPresent && SDL_GetRendererInfo(sdl, &info) == 0 &&
                                std::strcmp(info.name, "software") == 0;
    log("SdlRenderer: a frame that changed in places presents %s",
        renderer->_subPresent || renderer->_surfacePresent ? "only those places"
                                                           : "the whole window");
    renderer->warmUp();
    return renderer;
}

void SdlRenderer::warmUp() {
    // The window's first present sets up its buffers, and a GL builds the code for
    // each kind of draw the first time it sees it: both are paid here, while the
    // game loads, rather than in the first frame. What shows is the clear colour.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const uint8_t clearPixel[4] = {0, 0, 0, 0};
    for (const char* quality : {"linear", "nearest"}) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality);
        SDL_Texture* texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!texture) continue;
        SDL_UpdateTexture(texture, nullptr, clearPixel, 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_Vertex corner[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                      {{2, 0}, {255, 255, 255, 255}, {1, 0}},
                                      {{0, 2}, {255, 255, 255, 255}, {0, 1}}};
        SDL_RenderGeometry(_renderer, texture, corner, 3, nullptr, 0);
        SDL_DestroyTexture(texture);
    }
    SDL_RenderPresent(_renderer);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        log("SdlRenderer: cannot create an offscreen renderer %dx%d (%s)", width, height,
            SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->_renderer = sdl;
    renderer->_surface = surface;
    renderer->_frameHeight = float(height);
    return renderer;
}

SdlRenderer::SdlRenderer() : _vertices(std::make_unique<VertexBuffer>()) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : _textures) SDL_DestroyTexture(cached.texture);
    if (_kept) SDL_DestroyTexture(_kept);
    if (_scratch) SDL_DestroyTexture(_scratch);
    for (const Underlay& underlay : _underlays) SDL_DestroyTexture(underlay.texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

Size SdlRenderer::getTargetSize() const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(_renderer, &w, &h);
    if (w > 0 && h > 0) return Size(float(w), float(h));
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return Size(float(w), float(h));
}

void SdlRenderer::setLogicalSize(const Size& size) {
    SDL_RenderSetLogicalSize(_renderer, int(size.width), int(size.height));
}

bool SdlRenderer::canKeep() const {
    if (!_window || !SDL_RenderTargetSupported(_renderer)) return false;
    int logicalW = 0, logicalH = 0, w = 0, h = 0;
    SDL_RenderGetLogicalSize(_renderer, &logicalW, &logicalH);
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return (logicalW == 0 && logicalH == 0) || (logicalW == w && logicalH == h);
}

bool SdlRenderer::canRedrawRegions() const {
    if (_inFrame) return false;
    if (_surface) return _frame > 0;  // the surface keeps what was drawn
    if (!_keptWhole || !canKeep()) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w == _keptWidth && h == _keptHeight;
}

void SdlRenderer::startFrame() {
    _inFrame = true;
    _drawCalls = 0;
    _drawingKept = _drawingBack = false;
    if (canKeep()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        if (w != _keptWidth || h != _keptHeight) {
            _keptWidth = w;
            _keptHeight = h;
            _keptWhole = false;
            if (_kept) SDL_DestroyTexture(_kept);
            _kept = nullptr;
        }
        if (_subPresent || _surfacePresent) {
            // The back buffer is never swapped (or is the window's own surface),
            // so it keeps the picture itself.
            _drawingBack = true;
        } else {
            if (!_kept) {
                _kept = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, w, h);
                if (_kept) {
                    SDL_SetTextureBlendMode(_kept, SDL_BLENDMODE_NONE);
                    SDL_SetTextureScaleMode(_kept, SDL_ScaleModeNearest);
                } else {
                    log("SdlRenderer: cannot keep the window's picture %dx%d (%s); every frame "
                        "is drawn whole",
                        w, h, SDL_GetError());
                }
            }
            _drawingKept = _kept && SDL_SetRenderTarget(_renderer, _kept) == 0;
        }
    }
    if (!_drawingKept && !_drawingBack) _keptWhole = false;
    _frameHeight = getTargetSize().height;
}

void SdlRenderer::beginFrame(Color4B clear) {
    ++_frame;
    startFrame();
    _limited = false;
    _regions.clear();
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    if (_drawingKept || _drawingBack) _keptWhole = true;
}

void SdlRenderer::beginRegion(Color4B clear, const Rect& region) {
    if (!_inFrame) {
        startFrame();
        _regions.clear();
    }
    clearRegion();
    copyRegionToSurface();
    _clips.clear();
    // Window coordinates (y up) to SDL's (y down).
    int x0 = int(std::lround(region.getMinX())), x1 = int(std::lround(region.getMaxX()));
    int y0 = int(std::lround(region.getMinY())), y1 = int(std::lround(region.getMaxY()));
    int height = int(std::lround(_frameHeight));
    _limit[0] = x0;
    _limit[1] = height - y1;
    _limit[2] = x1 - x0;
    _limit[3] = y1 - y0;
    _limited = true;
    SDL_Rect rect{_limit[0], _limit[1], _limit[2], _limit[3]};
    if (_surface) {
        // The software renderer places a clipped, scaled picture a little
        // differently from an unclipped one, so the region's draws go unclipped
        // into a scratch picture and only the region is copied to the surface.
        if (!_scratch) {
            _scratch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_TARGET, _surface->w, _surface->h);
            if (_scratch) SDL_SetTextureBlendMode(_scratch, SDL_BLENDMODE_NONE);
        }
        _drawingScratch = _scratch && SDL_SetRenderTarget(_renderer, _scratch) == 0;
        if (!_drawingScratch) log("SdlRenderer: cannot redraw a region (%s)", SDL_GetError());
    }
    applyClip();
    // Cleared before its first draw, or not at all when a kept picture covers it.
    _clearPending = rect.w > 0 && rect.h > 0;
    _regionClear = clear;
    if (_clearPending)
        _regions.emplace_back(float(rect.x), float(rect.y), float(rect.w), float(rect.h));
}

void SdlRenderer::clearRegion() {
    if (!_clearPending) return;
    _clearPending = false;
    SDL_Rect rect{_limit[0], _limit[1], _limit[2], _limit[3]};
    SDL_RenderSetClipRect(_renderer, &rect);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, _regionClear.r, _regionClear.g, _regionClear.b,
                           _regionClear.a);
    SDL_RenderFillRect(_renderer, &rect);
    applyClip();
}

bool SdlRenderer::restoreUnderlay(uint64_t key, const Rect&) {
    if (!_limited || (!_drawingBack && !_drawingKept)) return false;
    for (size_t i = 0; i < _underlays.size(); ++i) {
        Underlay underlay = _underlays[i];
        if (underlay.key != key || underlay.rect[0] != _limit[0] || underlay.rect[1] != _limit[1] ||
            underlay.rect[2] != _limit[2] || underlay.rect[3] != _limit[3])
            continue;
        _underlays.erase(_underlays.begin() + std::ptrdiff_t(i));
        _underlays.insert(_underlays.begin(), underlay);
        SDL_Rect rect{_limit[0], _limit[1], _limit[2], _limit[3]};
        if (SDL_RenderCopy(_renderer, underlay.texture, nullptr, &rect) != 0) return false;
        _clearPending = false;  // the copy covers the whole region
        return true;
    }
    return false;
}

void SdlRenderer::keepUnderlay(uint64_t key, const Rect&) {
    if (!_limited || (!_drawingBack && !_drawingKept) || _limit[2] <= 0 || _limit[3] <= 0) return;
    clearRegion();
    constexpr size_t kKept = 4;
    SDL_Rect rect{_limit[0], _limit[1], _limit[2], _limit[3]};
    std::vector<uint8_t> pixels(size_t(rect.w) * size_t(rect.h) * 4);
    if (SDL_RenderReadPixels(_renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             rect.w * 4) != 0)
        return;
    SDL_Texture* texture = nullptr;
    // The least used one of the same size is reused.
    if (_underlays.size() >= kKept) {
        Underlay oldest = _underlays.back();
        _underlays.pop_back();
        if (oldest.rect[2] == rect.w && oldest.rect[3] == rect.h)
            texture = oldest.texture;
        else
            SDL_DestroyTexture(oldest.texture);
    }
    if (!texture) {
        texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    rect.w, rect.h);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), rect.w * 4);
    _underlays.insert(_underlays.begin(), Underlay{key, {rect.x, rect.y, rect.w, rect.h}, texture});
}

void SdlRenderer::copyRegionToSurface() {
    clearRegion();
    if (!_drawingScratch) return;
    _drawingScratch = false;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_Rect rect{_limit[0], _limit[1], _limit[2], _limit[3]};
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (rect.w > 0 && rect.h > 0) SDL_RenderCopy(_renderer, _scratch, &rect, &rect);
}

void SdlRenderer::endFrame() {
    clearRegion();
    copyRegionToSurface();
    bool presented = false;
    if (_drawingKept) {
        // The kept picture goes to the window in one opaque copy.
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _kept, nullptr, nullptr);
    } else if (_drawingBack) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        // The GL sizes its buffers to the window at a swap: at a new size the
        // frame is swapped, and the next one drawn whole again.
        bool sized = _swappedWidth == _keptWidth && _swappedHeight == _keptHeight;
        presented = sized && (_surfacePresent ? presentSurface() : presentBackBuffer());
        if (!presented) {
            _swappedWidth = _keptWidth;
            _swappedHeight = _keptHeight;
            _keptWhole = false;  // swapped, the back buffer no longer holds the picture
        }
    }
    _drawingKept = _drawingBack = false;
    if (_window && !presented) SDL_RenderPresent(_renderer);
    bool whole = !_limited;
    _inFrame = false;
    _limited = false;
    // Unused textures are counted in whole frames: a frame that redraws a region
    // leaves the rest of the picture's textures in use.
    if (!whole) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlRenderer::presentBackBuffer() {
    SDL_RenderFlush(_renderer);
    void* display = _subPresent->currentDisplay();
    unsigned long drawable = _subPresent->currentDrawable();
    if (!display || !drawable) return false;
    // A window resized since the buffers were made is swapped instead.
    constexpr int kWidth = 0x801D, kHeight = 0x801E;
    unsigned int width = 0, height = 0;
    _subPresent->queryDrawable(display, drawable, kWidth, &width);
    _subPresent->queryDrawable(display, drawable, kHeight, &height);
    if (int(width) != _keptWidth || int(height) != _keptHeight) return false;
    _subPresent->flush();
    if (!_limited) {
        _subPresent->copySubBuffer(display, drawable, 0, 0, _keptWidth, _keptHeight);
        return true;
    }
    for (const Rect& region : _regions) {
        // GL's window coordinates run up from the bottom.
        int x = int(region.origin.x), w = int(region.size.width), h = int(region.size.height);
        int y = _keptHeight - int(region.origin.y) - h;
        _subPresent->copySubBuffer(display, drawable, x, y, w, h);
    }
    return true;
}

bool SdlRenderer::presentSurface() {
    SDL_RenderFlush(_renderer);
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    if (!surface || surface->w != _keptWidth || surface->h != _keptHeight) return false;
    if (!_limited) return SDL_UpdateWindowSurface(_window) == 0;
    std::vector<SDL_Rect> rects;
    rects.reserve(_regions.size());
    for (const Rect& region : _regions)
        rects.push_back({int(region.origin.x), int(region.origin.y), int(region.size.width),
                         int(region.size.height)});
    return rects.empty() ||
           SDL_UpdateWindowSurfaceRects(_window, rects.data(), int(rects.size())) == 0;
}

SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    auto it = _textures.find(texture);
    if (it != _textures.end() && it->second.generation == texture->getGeneration()) {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    if (it != _textures.end()) {
        SDL_DestroyTexture(it->second.texture);
        _textures.erase(it);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, texture->isAntiAlias() ? "linear" : "nearest");
    SDL_Texture* sdl =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          texture->getPixelsWide(), texture->getPixelsHigh());
    if (!sdl) {
        log("SdlRenderer: cannot upload %s (%s)", texture->getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdl, nullptr, texture->getPixels().data(), texture->getPixelsWide() * 4);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    _textures[texture] = {sdl, texture->getGeneration(), _frame};
    return sdl;
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    clearRegion();
    SDL_Texture* sdl = texture ? textureFor(texture) : nullptr;
    if (texture && !sdl) return;
    float height = _frameHeight;
    // SDL_Vertex: position, colour, texture coordinate; y grows downwards. The
    // buffer is kept between calls so that a frame allocates nothing.
    auto& out = *_vertices;
    out.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[size_t(i)] = {{v.position.x, height - v.position.y},
                          {v.color.r, v.color.g, v.color.b, v.color.a},
                          {v.texCoord.x, v.texCoord.y}};
    }
    if (!sdl) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, sdl, out.data(), vertexCount, indices, indexCount);
    ++_drawCalls;
}

void SdlRenderer::pushClipRect(const Rect& windowRect) {
    _clips.push_back(_clips.empty() ? windowRect : nestClip(windowRect, _clips.back()));
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (!_clips.empty()) _clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    SDL_Rect limit{_limit[0], _limit[1], _limit[2], _limit[3]};
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, _limited && !_drawingScratch ? &limit : nullptr);
        return;
    }
    const Rect& clip = _clips.back();
    float height = _frameHeight;
    SDL_Rect rect{int(clip.getMinX()), int(height - clip.getMaxY()),
                  int(std::lround(clip.size.width)), int(std::lround(clip.size.height))};
    // Within a region the clip is cut by it, in whole pixels, so each pixel
    // inside is clipped exactly as in a whole frame.
    SDL_Rect cut{};
    if (_limited && !_drawingScratch)
        rect = SDL_IntersectRect(&rect, &limit, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
    // An empty SDL clip rectangle means "no clipping"; keep a 0-size clip drawing nothing.
    if (rect.w <= 0 || rect.h <= 0) rect = {-1, -1, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

std::vector<uint8_t> SdlRenderer::readPixels(int& width, int& height) const {
    // A window's frames are read from the kept picture, which outlives the present.
    bool fromKept = _kept && _keptWhole && !_inFrame && !_subPresent &&
                    SDL_SetRenderTarget(_renderer, _kept) == 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        log("SdlRenderer: cannot read pixels (%s)", SDL_GetError());
        pixels.clear();
    }
    if (fromKept) SDL_SetRenderTarget(_renderer, nullptr);
    return pixels;
}

bool SdlRenderer::savePng(const std::string& path) const {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels = readPixels(width, height);
    if (pixels.empty()) return false;
    std::string error;
    bool ok = writePng(path, pixels, width, height, error);
    if (!ok) log("SdlRenderer: cannot save %s (%s)", path.c_str(), error.c_str());
    return ok;
}

}  // namespace engine
