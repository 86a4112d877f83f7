// What the benchmarks that run the game's screens share: the engine pointed at the
// built asset tree with a scratch writable directory, an empty running scene at
// 1600 x 800, the offscreen software renderer (which also brings up the image
// decoders), and the frame clock.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "SinkRenderer.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

inline double microseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

// Microseconds per frame of the three measured parts.
struct FrameCost {
    double update = 0, submission = 0, software = 0;
};

// Makes `scene` the running scene, runs `warmUp` frames (each drawn by the
// software renderer, so textures are loaded and uploaded), then measures `frames`
// frames: the update (with `beforeFrame`, if given, at its start), the draw
// submission through a sink, and the software frame read back as a screenshot.
inline FrameCost measureFrames(engine::Scene* scene, engine::SdlRenderer& software, int warmUp,
                               int frames, const std::function<void()>& beforeFrame = {}) {
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(scene);
    SinkRenderer sink;
    for (int i = 0; i < warmUp; ++i) {
        director->mainLoop(kFrame);
        director->drawScene(software);
    }
    FrameCost cost;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        if (beforeFrame) beforeFrame();
        director->mainLoop(kFrame);
        cost.update += microseconds(start);
        start = Clock::now();
        director->drawScene(sink);
        cost.submission += microseconds(start);
        start = Clock::now();
        director->drawScene(software);
        int width = 0, height = 0;
        benchmark::DoNotOptimize(software.readPixels(width, height));
        cost.software += microseconds(start);
    }
    cost.update /= frames;
    cost.submission /= frames;
    cost.software /= frames;
    return cost;
}

class GameBench {
public:
    // `name` names the scratch directory and the messages.
    explicit GameBench(const std::string& name) : _name(name) {
        engine::setLogToStderr(false);
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(builtAssets().string() + "/");
        _data = std::filesystem::temp_directory_path() /
                ("moxalo-" + name + "-" + std::to_string(getpid()));
        files->setWritablePath(_data.string());
        engine::Device::setLanguageCode("en");
        engine::Director* director = engine::Director::getInstance();
        director->setWinSize(engine::Size(1600, 800));
        director->runWithScene(engine::Scene::create());
        director->mainLoop(kFrame);
        software = engine::SdlRenderer::createOffscreen(1600, 800);
        if (!software) fprintf(stderr, "%s: no offscreen renderer\n", name.c_str());
    }
    ~GameBench() {
        engine::Director::getInstance()->reset();
        std::filesystem::remove_all(_data);
    }
    std::unique_ptr<engine::SdlRenderer> software;  // null when none could be made

private:
    static std::filesystem::path builtAssets() {
        std::error_code error;
        auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path("assets")
                     : self.parent_path().parent_path() / "assets";
    }
    std::string _name;
    std::filesystem::path _data;
};

}  // namespace bench
