// The floor under the game's idle figures in a real window: what a program that
// does nothing but present costs on this display, measured as this process's CPU
// time (every thread, the GL's own included) over real time, in percent of one
// core, as scripts/idle-cpu measures the game. Each loop runs at 60 frames a
// second in a 1600 x 800 window for the given seconds:
//   - a bare SDL window showing one still picture, drawn and presented (swapped)
//     every frame, as a program that redraws at 60 Hz does;
//   - the game's renderer redrawing two small regions of the picture (the tree
//     house's on the home screen: 112 x 128 and 192 x 240, each the picture and a
//     translucent layer over it) and presenting only them;
//   - the same with one region of 16 x 16 (what a partial frame costs however
//     little it draws);
//   - the same loop asleep: nothing drawn or presented, only the frame's wake-up.
// Without a display it says so and measures nothing (run it under xvfb-run).
//   build/default/bench/window_floor_bench [seconds]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

constexpr int kWidth = 1600, kHeight = 800;
using Steady = std::chrono::steady_clock;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Percent of one core that `frame` costs at 60 frames a second over `seconds`.
double percentOfCore(double seconds, const std::function<void()>& frame) {
    const auto interval =
        std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / 60));
    for (int i = 0; i < 30; ++i) frame();  // settled first
    double cpu = cpuSeconds();
    Steady::time_point start = Steady::now(), due = start;
    while (Steady::now() - start < std::chrono::duration<double>(seconds)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        frame();
        due += interval;
        std::this_thread::sleep_until(due);
    }
    double wall = std::chrono::duration<double>(Steady::now() - start).count();
    return (cpuSeconds() - cpu) / wall * 100;
}

std::vector<uint8_t> picture() {
    // Something other than a flat colour, so that nothing is cheaper than a photo.
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kWidth + x) * 4];
            p[0] = uint8_t(x * 7 + y);
            p[1] = uint8_t(y * 3 ^ x);
            p[2] = uint8_t((x + y) / 5);
            p[3] = 255;
        }
    return rgba;
}

void drawQuad(Renderer& renderer, Texture2D* texture, const Rect& rect, uint8_t alpha) {
    const Color4B tint(255, 255, 255, alpha);
    float u0 = rect.getMinX() / kWidth, u1 = rect.getMaxX() / kWidth;
    float v0 = 1 - rect.getMaxY() / kHeight, v1 = 1 - rect.getMinY() / kHeight;
    const Vertex quad[4] = {{{rect.getMinX(), rect.getMinY()}, tint, {u0, v1}},
                            {{rect.getMaxX(), rect.getMinY()}, tint, {u1, v1}},
                            {{rect.getMaxX(), rect.getMaxY()}, tint, {u1, v0}},
                            {{rect.getMinX(), rect.getMaxY()}, tint, {u0, v0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(texture, quad, 4, indices, 6);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::max(1.0, atof(argv[1])) : 10;
    const char* video = SDL_Init(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!video || std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0) {
        printf("window_floor_bench: no display; run it under xvfb-run\n");
        SDL_Quit();
        return 0;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_SHOWN);
    if (!window) {
        printf("window_floor_bench: no window (%s)\n", SDL_GetError());
        SDL_Quit();
        return 0;
    }
    std::vector<uint8_t> pixels = picture();
    double bare = 0;
    std::string name = "?";
    {
        // A bare SDL window: the picture drawn and the window swapped every frame.
        SDL_Renderer* sdl =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info{};
        if (sdl && SDL_GetRendererInfo(sdl, &info) == 0) name = info.name;
        SDL_Texture* texture = sdl ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32,
                                                       SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                                   : nullptr;
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
            bare = percentOfCore(seconds, [&] {
                SDL_RenderClear(sdl);
                SDL_RenderCopy(sdl, texture, nullptr, nullptr);
                SDL_RenderPresent(sdl);
            });
            SDL_DestroyTexture(texture);
        }
        if (sdl) SDL_DestroyRenderer(sdl);
    }
    double regions = 0, speck = 0, asleep = 0;
    {
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(window, true);
        RefPtr<Texture2D> texture(Texture2D::createWithPixels(kWidth, kHeight, pixels));
        if (renderer) {
            const Rect whole(0, 0, kWidth, kHeight);
            renderer->beginFrame(Color4B(0, 0, 0, 255));
            drawQuad(*renderer, texture.get(), whole, 255);
            renderer->endFrame();
            auto redraw = [&](const std::vector<Rect>& changed) {
                return percentOfCore(seconds, [&] {
                    for (const Rect& region : changed) {
                        renderer->beginRegion(Color4B(0, 0, 0, 255), region);
                        drawQuad(*renderer, texture.get(), whole, 255);
                        drawQuad(*renderer, texture.get(), region, 128);
                    }
                    renderer->endFrame();
                });
            };
            regions = redraw({{64, 400, 112, 128}, {224, 384, 192, 240}});
            speck = redraw({{64, 400, 16, 16}});
            asleep = percentOfCore(seconds, [] {});
        }
    }
    printf("window floor at %d x %d (renderer %s), %.0f s each, %% of one core\n", kWidth, kHeight,
           name.c_str(), seconds);
    printf("%-52s %8.2f\n", "bare window, picture drawn and swapped each frame", bare);
    printf("%-52s %8.2f\n", "game renderer, two regions redrawn each frame", regions);
    printf("%-52s %8.2f\n", "game renderer, one 16 x 16 region each frame", speck);
    printf("%-52s %8.2f\n", "asleep, a wake-up each frame", asleep);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
