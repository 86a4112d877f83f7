// The renderer over SDL's 2-D renderer: a window's accelerated renderer, or a
// software renderer drawing into memory for headless screenshots and tests.
// Textures are uploaded on first use and dropped when unused for a while.
// A window's renderer keeps the picture of the last frame so that a frame can
// redraw only what changed (the offscreen one keeps its surface anyway). Where
// the display's GL can copy a part of the back buffer to the window, the back
// buffer is never swapped and keeps the picture: a frame presents only its
// regions; the software renderer's window surface keeps it too, and a frame
// updates only its regions on the screen. Elsewhere the frames go into a kept
// picture of the window's size, presented with one opaque copy.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Null (with a log line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;

    // The logical size while one is set, else the output's pixels.
    Size getTargetSize() const override;
    // Draws a scene of `size` scaled into the output with its proportions kept,
    // centred, with black bands; mouse events then arrive in its coordinates.
    void setLogicalSize(const Size& size);
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void pushClipRect(const Rect& windowRect) override;
    void popClipRect() override;
    void prepareTexture(Texture2D* texture) override { textureFor(texture); }
    bool canRedrawRegions() const override;
    // Offscreen, every draw that touches a region is drawn whole (see
    // beginRegion): one region costs the least there.
    size_t maxRegions() const override { return _surface ? 1 : 4; }
    void beginRegion(Color4B clear, const Rect& region) override;
    bool restoreUnderlay(uint64_t key, const Rect& region) override;
    void keepUnderlay(uint64_t key, const Rect& region) override;

    // Reads back what was drawn (a window's kept picture), RGBA rows from the top.
    std::vector<uint8_t> readPixels(int& width, int& height) const;
    bool savePng(const std::string& path) const;
    // Number of draw calls in the last frame.
    int getDrawCalls() const { return _drawCalls; }

private:
    void warmUp();  // the first present and first draws, before any frame
    struct VertexBuffer;
    struct SubBufferPresent;
    SdlRenderer();
    SDL_Texture* textureFor(Texture2D* texture);
    void applyClip();
    // Whether this frame can go into the kept picture: a window whose scene is
    // drawn at one pixel a point, with render targets.
    bool canKeep() const;
    void startFrame();
    // Copies the back buffer (this frame's regions, or all of it) to the window
    // without a swap; false when it cannot.
    bool presentBackBuffer();
    // The software renderer's present: the window surface's changed rectangles
    // (or all of it) go to the screen; false when it cannot.
    bool presentSurface();
    // Clears the region begun last if nothing has covered it yet.
    void clearRegion();
    // Offscreen: copies the region drawn into the scratch picture to the surface.
    void copyRegionToSurface();

    struct Cached {
        SDL_Texture* texture;
        unsigned generation;
        unsigned long lastUsed;
    };
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // offscreen target, owned
    SDL_Window* _window = nullptr;
    std::unordered_map<const Texture2D*, Cached> _textures;
    std::vector<Rect> _clips;
    // The kept picture of a window and whether it holds a whole frame.
    SDL_Texture* _kept = nullptr;
    int _keptWidth = 0, _keptHeight = 0;
    int _swappedWidth = 0, _swappedHeight = 0;  // the size at the last swap
    bool _keptWhole = false, _drawingKept = false, _drawingBack = false, _inFrame = false;
    // The region a partial frame is limited to, in SDL's pixels (y down).
    bool _limited = false;
    int _limit[4] = {0, 0, 0, 0};     // x, y, w, h
    std::vector<Rect> _regions;       // this frame's regions, in SDL's pixels
    SDL_Texture* _scratch = nullptr;  // offscreen: where a region is drawn
    // A window's pictures under its changing regions, the last used first.
    struct Underlay {
        uint64_t key;
        int rect[4];  // x, y, w, h in SDL's pixels
        SDL_Texture* texture;
    };
    std::vector<Underlay> _underlays;
    bool _drawingScratch = false;
    bool _clearPending = false;
    Color4B _regionClear;
    std::unique_ptr<SubBufferPresent> _subPresent;  // null where the GL cannot
    bool _surfacePresent = false;                   // a software renderer's window
    unsigned long _frame = 0;
    int _drawCalls = 0;
    float _frameHeight = 0;  // the target's height, read once a frame
    std::unique_ptr<VertexBuffer> _vertices;
};

}  // namespace engine
