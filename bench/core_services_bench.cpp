// Start-up cost of the core services over the real asset tree: the string tables,
// the texture registry (existence checks only), the animal catalogue (scrambled
// JSON, paths, error-file checks) and the sound registry, as built when the game
// starts; beside it the raw cost of reading and parsing the same data files
// (the English string file and the catalogue), and the ratio of the two.
//   build/default/bench/core_services_bench [runs] [asset dir]
// The asset dir defaults to the tree built next to the program (../assets).
#include <json/json.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AnimalsManager.h"
#include "content/EncryptDecrypt.h"
#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double microseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

std::vector<unsigned char> readAll(const fs::path& path) {
    std::vector<unsigned char> bytes;
    if (FILE* file = fopen(path.c_str(), "rb")) {
        unsigned char chunk[16384];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        fclose(file);
    }
    return bytes;
}

// What the services read, done plainly: both files read, the catalogue unscrambled
// and parsed.
size_t rawReadsAndParse(const fs::path& assets) {
    std::vector<unsigned char> strings = readAll(assets / "localized/localized_en");
    std::vector<unsigned char> catalogue = readAll(assets / Game::AnimalsManager::kCatalogueFile);
    encryptDecrypt(catalogue.data(), int(catalogue.size()));
    Json::Value document;
    const char* begin = reinterpret_cast<const char*>(catalogue.data());
    Json::Reader().parse(begin, begin + catalogue.size(), document, true);
    return strings.size() + document.size();
}

void releaseServices() {
    Game::SoundManager::releaseShared();
    Game::AnimalsManager::releaseShared();
    Game::TextureManager::releaseShared();
    zq::localized::releaseShared();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    fs::path assets =
        argc > 2 ? fs::path(argv[2]) : fs::canonical("/proc/self/exe").parent_path() / "../assets";
    assets = fs::weakly_canonical(assets);
    fs::path data = fs::temp_directory_path() / ("moxalo-bench-" + std::to_string(getpid()));
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(assets.string());
    files->setWritablePath(data.string());
    engine::setLogToStderr(false);    // a tree without art logs every missing image
    Game::SettingsManager::shared();  // the store is opened once, outside the timing

    double services = 0, raw = 0;
    size_t groups = 0, animals = 0, sink = 0;
    for (int run = 0; run < runs; ++run) {
        releaseServices();
        auto start = Clock::now();
        zq::localized::shared();
        Game::TextureManager::shared();
        Game::SoundManager::shared();  // loads the catalogue
        services += microseconds(start);

        start = Clock::now();
        sink += rawReadsAndParse(assets);
        raw += microseconds(start);
    }
    for (const auto& group : Game::AnimalsManager::shared()->getGroups()) {
        ++groups;
        animals += group->animals.size();
    }
    services /= runs;
    raw /= runs;
    printf("asset tree %s, %d runs\n", assets.c_str(), runs);
    printf("catalogue: %zu groups, %zu animals; %zu existence checks per start-up\n", groups,
           animals, size_t(170 + 58 + 4 * animals));
    printf("services built per start-up:   %9.1f us\n", services);
    printf("raw reads and JSON parse:      %9.1f us\n", raw);
    printf("services / raw ratio:          %9.2f  (%zu)\n", raw > 0 ? services / raw : 0.0,
           sink % 10);
    releaseServices();
    Game::SettingsManager::releaseShared();
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return 0;
}
