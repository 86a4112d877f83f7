// The game's services with voice packs published as file:// addresses in a folder
// of the test's own: per language an archive of "sound_pack_<code>/...", the
// version file and the remote manifest, and the local manifest the asset tree
// ships. The download manager runs on the real director; wait() steps frames until
// the worker's events have been handed out.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "core/SettingsManager.h"
#include "downloads/DownloadManager.h"
#include "engine/base/Concat.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/update/Sha256.h"
#include "support/LogCapture.h"
#include "support/PackFixture.h"
#include "support/ServicesFixture.h"

namespace downloadtest {

class DownloadTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Game::DownloadManager::resetFailureCountForTesting();
        scene = runScene();
    }
    void TearDown() override {
        Game::DownloadManager::resetFailureCountForTesting();
        ServicesFixture::TearDown();
    }

    struct Pack {
        std::map<std::string, std::string> files;  // under "sound_pack_<code>/"
        std::string packageUrl;                    // empty: where the archive is published
        bool wrongDigest = false;                  // listed with a SHA-256 that does not match
    };
    // A published pack holds, besides its files, every line the game asks of the
    // language (a pack without them is not installed), except this one.
    std::string lackingLine;
    // Publishes version 1.0.0 of `code`'s pack and ships its local manifest (0.0.0).
    void publish(const std::string& code, const Pack& pack) {
        std::string folder = _served.path() + code + "/";
        std::string base = "file://" + folder;
        std::vector<moxalo_test::ZipEntry> entries{{"sound_pack_" + code + "/", ""}};
        std::map<std::string, std::string> files = pack.files;
        const std::string prefix = "sound_pack_" + code + "/";
        for (LanguageType language : Game::SettingsManager::getSupportedLanguages()) {
            if (!Game::DownloadManager::storagePath(language).ends_with("/" + code + "/")) continue;
            for (const std::string& line : Game::DownloadManager::requiredPackFiles(language))
                if (line.rfind(prefix, 0) == 0)
                    files.emplace(line.substr(prefix.size()), "ID3 line");
        }
        files.erase(lackingLine);
        for (const auto& [name, data] : files) {
            entries.push_back({engine::concat("sound_pack_", code, "/", name), data});
        }
        std::string archive = moxalo_test::makeZip(entries);
        std::string digest = engine::Sha256::hexOfBytes(archive.data(), archive.size());
        if (pack.wrongDigest) digest = std::string(64, 'a');
        std::string addresses =
            "\"packageUrl\":\"" + (pack.packageUrl.empty() ? base : pack.packageUrl) +
            "\",\"remoteManifestUrl\":\"" + base + "moxalo_remote_" + code +
            ".manifest\",\"remoteVersionUrl\":\"" + base + "moxalo_version_" + code + ".manifest\"";
        moxalo_test::writeFile(folder + "sound_pack_" + code + ".zip", archive);
        moxalo_test::writeFile(folder + "moxalo_version_" + code + ".manifest",
                               "{\"version\":\"1.0.0\"," + addresses + "}");
        std::string remote = "{\"version\":\"1.0.0\"," + addresses + ",\"assets\":{\"sound_pack_" +
                             code + "\":{\"path\":\"sound_pack_" + code +
                             ".zip\",\"size\":" + std::to_string(archive.size()) +
                             ",\"sha256\":\"" + digest + "\",\"compressed\":true}}}";
        moxalo_test::writeFile(folder + "moxalo_remote_" + code + ".manifest", remote);
        moxalo_test::writeFile(folder + "moxalo_remote_" + code + ".manifest.sig",
                               moxalo_test::signManifest(remote));
        writeFile("assets_manager/moxalo_local_" + code + ".manifest",
                  "{\"version\":\"0.0.0\"," + addresses + ",\"assets\":{}}");
    }

    // Steps frames until `done` holds; false after `timeout` seconds.
    bool wait(const std::function<bool()>& done, double timeout = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets events still on their way arrive.
    void settle() {
        for (int i = 0; i < 20; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Hands the language's listener an event as the engine would.
    static void deliver(LanguageType language, engine::AssetUpdateEvent::Kind kind,
                        engine::AssetUpdateEvent::File file, float percent,
                        const std::string& message = "", const std::string& assetId = "") {
        engine::AssetUpdateManager* manager =
            Game::DownloadManager::shared()->getUpdateManager(language);
        engine::AssetUpdateEvent event(manager, kind, file, assetId, message, percent);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            manager->getEventName(), &event);
    }
    static void deliverProgress(LanguageType language, float percent) {
        deliver(language, engine::AssetUpdateEvent::Kind::Progress,
                engine::AssetUpdateEvent::File::Asset, percent, "", "pack");
    }

    int countLines(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.lines) n += line == text;
        return n;
    }

    testing_support::LogCapture log;
    engine::Scene* scene = nullptr;

private:
    moxalo_test::TempDir _served;
};

}  // namespace downloadtest
