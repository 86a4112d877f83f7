// Fuzz target: the scrambled-JSON reader and the catalogue built from what it
// reads. The input is the plain text; it is scrambled here with the game's own
// routine, so the seeds stay readable and independent of the key.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AnimalsManager.h"
#include "content/EncryptDecrypt.h"
#include "content/JsonReadDocument.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

namespace {
std::filesystem::path gWritable;

void removeWritable() {
    engine::KeyValueStore::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(gWritable, ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Favourites are read from the key-value store of a directory of our own,
    // removed again when the run ends.
    gWritable =
        std::filesystem::temp_directory_path() / ("moxalo-fuzz-json-" + std::to_string(getpid()));
    engine::FileUtils::getInstance()->setWritablePath(gWritable.string());
    atexit(removeWritable);
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    encryptDecrypt(bytes.data(), int(bytes.size()));
    Json::Value document = Game::jsonParseScrambledData(bytes);

    Game::AnimalsManager catalogue(document);
    for (const auto& group : catalogue.getGroups()) {
        catalogue.getNextGroup(group);
        catalogue.getPrevGroup(group);
        for (const auto& animal : group->getAllAnimals()) {
            if (catalogue.getAnimalByName(animal->name) == nullptr) abort();
            if (animal->imageFiles.size() != 1 || animal->voiceFiles.size() != 1) abort();
        }
    }
    return 0;
}
