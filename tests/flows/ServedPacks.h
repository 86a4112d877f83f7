// The voice packs this build publishes, served by a loopback server to a game
// whose asset tree points its local manifest at that server.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/LoopbackHttpServer.h"

namespace servedpacks {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A tree under `dir` that links to the built assets but ships `manifest` as the
// local manifest of language `code`.
inline fs::path assetsWithLocalManifest(const fs::path& dir, const std::string& code,
                                        const std::string& manifest) {
    fs::path built = fs::path(MOXALO_TEST_BIN_DIR) / "assets";
    fs::path tree = dir / "assets";
    fs::create_directories(tree / "assets_manager");
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "assets_manager")
            fs::create_directory_symlink(entry.path(), tree / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "assets_manager"))
        fs::copy_file(entry.path(), tree / "assets_manager" / entry.path().filename());
    std::ofstream(tree / "assets_manager" / ("moxalo_local_" + code + ".manifest"), std::ios::trunc)
        << manifest;
    return tree;
}

// Serves the built pack of `code`: its published manifests as built, its archive
// by `archive` (whose body is filled in). Returns a tree (under `dir`) whose local
// manifest names the server.
inline fs::path serveBuiltPack(moxalo_test::LoopbackHttpServer& server, const fs::path& dir,
                               const std::string& code,
                               moxalo_test::LoopbackHttpServer::Route archive) {
    fs::path packs = fs::path(MOXALO_TEST_BIN_DIR) / "voice_packs" / code;
    // The published manifests name their files relative to themselves; the local
    // manifest, which names the pack folder beside the asset tree, is pointed at the
    // server instead.
    for (const std::string& name :
         {"moxalo_version_" + code + ".manifest", "moxalo_remote_" + code + ".manifest",
          "moxalo_remote_" + code + ".manifest.sig"}) {
        moxalo_test::LoopbackHttpServer::Route route;
        route.body = readFile(packs / name);
        server.set("/" + name, route);
    }
    archive.body = readFile(packs / ("sound_pack_" + code + ".zip"));
    server.set("/sound_pack_" + code + ".zip", archive);
    fs::path built = fs::path(MOXALO_TEST_BIN_DIR) / "assets" / "assets_manager" /
                     ("moxalo_local_" + code + ".manifest");
    return assetsWithLocalManifest(
        dir, code, replaceAll(readFile(built), "../../voice_packs/" + code + "/", server.url("/")));
}

}  // namespace servedpacks
