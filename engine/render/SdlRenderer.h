// The renderer over SDL's 2-D renderer: a window's accelerated renderer, or a
// software renderer drawing into memory for headless screenshots and tests.
// Textures are uploaded on first use and dropped when unused for a while.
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

    // Reads back what was drawn, RGBA rows from the top.
    std::vector<uint8_t> readPixels(int& width, int& height) const;
    bool savePng(const std::string& path) const;
    // Number of draw calls in the last frame.
    int getDrawCalls() const { return _drawCalls; }

private:
    struct VertexBuffer;
    SdlRenderer();
    SDL_Texture* textureFor(Texture2D* texture);
    void applyClip();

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
    unsigned long _frame = 0;
    int _drawCalls = 0;
    float _frameHeight = 0;  // the target's height, read once a frame
    std::unique_ptr<VertexBuffer> _vertices;
};

}  // namespace engine
