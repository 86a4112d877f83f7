#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
// The vertex buffer lives in the source file so the header needs no SDL types.
struct SdlRenderer::VertexBuffer : std::vector<SDL_Vertex> {};
}  // namespace engine

namespace engine {

namespace {
// Textures not drawn for this many frames are freed; they upload again if needed.
constexpr unsigned long kUnusedFrames = 300;
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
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
    return renderer;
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

void SdlRenderer::beginFrame(Color4B clear) {
    ++_frame;
    _frameHeight = getTargetSize().height;
    _drawCalls = 0;
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::endFrame() {
    if (_window) SDL_RenderPresent(_renderer);
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (_frame - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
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
    Rect clip = windowRect;
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        float minX = std::max(clip.getMinX(), outer.getMinX()),
              minY = std::max(clip.getMinY(), outer.getMinY());
        float maxX = std::min(clip.getMaxX(), outer.getMaxX()),
              maxY = std::min(clip.getMaxY(), outer.getMaxY());
        clip = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
    _clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (!_clips.empty()) _clips.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& clip = _clips.back();
    float height = _frameHeight;
    SDL_Rect rect{int(clip.getMinX()), int(height - clip.getMaxY()), int(clip.size.width + 0.5f),
                  int(clip.size.height + 0.5f)};
    // An empty SDL clip rectangle means "no clipping"; keep a 0-size clip drawing nothing.
    if (rect.w <= 0 || rect.h <= 0) rect = {-1, -1, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

std::vector<uint8_t> SdlRenderer::readPixels(int& width, int& height) const {
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0) {
        log("SdlRenderer: cannot read pixels (%s)", SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

bool SdlRenderer::savePng(const std::string& path) const {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels = readPixels(width, height);
    if (pixels.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("SdlRenderer: cannot save %s (%s)", path.c_str(), SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
