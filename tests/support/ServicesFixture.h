// A fresh world for the game's services: an empty asset tree and writable
// directory of the test's own, a recording audio backend, the device set to
// English, and none of the services created yet. restart() plays a new run of the
// game on the same files: every service made since SetUp() is torn down (the
// key-value store closed, to be opened again); the director, the file utilities
// and the audio engine stay.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/RoomLinks.h"
#include "content/AnimalsManager.h"
#include "core/IdleActionDispatcher.h"
#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "downloads/DownloadManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace testing_support {

class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Game::linkRooms();
        auto* files = engine::FileUtils::getInstance();
        std::filesystem::create_directories(assets());
        std::filesystem::create_directories(writable());
        files->setDefaultResourceRootPath(assets());
        files->setSearchPaths({});
        files->setWritablePath(writable());
        engine::Device::setLanguageCode("en");
        recording = engine::AudioEngine::getInstance()->useRecording();
        _run = engine::ServiceRegistry::mark();
    }
    void TearDown() override {
        restart();
        engine::Device::setLanguageCode("en");
        EngineFixture::TearDown();
    }

    // Ends this run of the game; the next shared() calls start the next one.
    void restart() { engine::ServiceRegistry::reset(_run); }

    std::string assets() const { return _dir.file("assets"); }
    std::string writable() const { return _dir.file("data"); }

    // Writes a file of the asset tree (or, given an absolute path, that file).
    std::string writeFile(const std::string& path, const std::string& bytes = "x") const {
        std::filesystem::path full = path.starts_with("/") ? path : assets() + "/" + path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
        return full.string();
    }
    // A real image (PNG) of the given size and one colour at `path` in the asset tree.
    void writeImage(const std::string& path, int width, int height) const {
        auto renderer = engine::SdlRenderer::createOffscreen(width, height);
        ASSERT_TRUE(renderer);
        renderer->beginFrame(engine::Color4B(200, 40, 40, 255));
        renderer->endFrame();
        std::filesystem::create_directories(
            std::filesystem::path(assets() + "/" + path).parent_path());
        ASSERT_TRUE(renderer->savePng(assets() + "/" + path));
    }
    // A file the recording backend accepts as a sound (an MP3 with a tag).
    std::string writeSound(const std::string& path) const { return writeFile(path, "ID3"); }

    engine::RecordingAudioBackend* recording = nullptr;

private:
    enginetest::ScratchDir _dir;
    engine::ServiceRegistry::Mark _run = 0;
};

}  // namespace testing_support
