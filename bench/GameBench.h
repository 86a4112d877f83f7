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

#include "FrameCost.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace bench {

// Makes `scene` the running scene, runs `warmUp` frames (each drawn by the
// software renderer, so textures are loaded and uploaded), then measures `frames`
// frames: the update (with `beforeFrame`, if given, at its start), the draw
// submission through a sink, and the software frame read back as a screenshot.
inline FrameCost measureFrames(engine::Scene* scene, engine::SdlRenderer& software, int warmUp,
                               int frames, const std::function<void()>& beforeFrame = {}) {
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(scene);
    for (int i = 0; i < warmUp; ++i) {
        director->mainLoop(kFrame);
        director->drawScene(software);
    }
    return measureFrames(software, frames, beforeFrame);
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
    std::string _name;
    std::filesystem::path _data;
};

}  // namespace bench
