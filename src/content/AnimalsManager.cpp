/*
 * Loads the animal catalogue into groups held by shared pointer and answers lookups by scanning
 * them in file order. Both constructors end in load(), which builds the groups and then swaps
 * missing asset paths for error files, so the lookups never see the unchecked paths. Moving to a
 * neighbouring group goes through the enumeration rather than the position in the file.
 */
#include "content/AnimalsManager.h"

#include "content/JsonGetters.h"
#include "content/JsonReadDocument.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/platform/FileUtils.h"

namespace Game {

namespace {

// Must equal the number of AnimalGroupName enumerators: getGroupByOffset casts any value below it
// back to the enumeration.
constexpr int kGroupCount = 6;

void replaceMissing(std::string& path, const char* replacement) {
    if (!engine::FileUtils::getInstance()->isFileExist(path)) path = replacement;
}

}  // namespace

std::shared_ptr<AnimalsManager> AnimalsManager::shared() {
    return engine::ServiceRegistry::obtain<AnimalsManager>(
        [] { return std::make_shared<AnimalsManager>(); });
}

void AnimalsManager::releaseShared() { engine::ServiceRegistry::release<AnimalsManager>(); }

AnimalsManager::AnimalsManager() { load(jsonReadDocument(kCatalogueFile)); }

AnimalsManager::AnimalsManager(const Json::Value& document) { load(document); }

void AnimalsManager::load(const Json::Value& document) {
    Json::Value groups = jsonGetArray(document, "animal_gropus");
    // A document without this array reads as null and leaves the catalogue empty.
    if (groups.isArray()) {
        for (const Json::Value& element : groups) {
            jsonTestObject(element);
            _groups.push_back(AnimalGroup::create(element));
        }
    }
    checkResources();
}

void AnimalsManager::checkResources() {
    auto eachAnimal = [this](auto fix) {
        for (auto& group : _groups)
            for (auto& animal : group->animals) fix(*animal);
    };
    eachAnimal([](Animal& a) {
        for (auto& path : a.imageFiles) replaceMissing(path, kErrorImage);
    });
    eachAnimal([](Animal& a) {
        for (auto& path : a.thumbnailFiles) replaceMissing(path, kErrorImage);
    });
    eachAnimal([](Animal& a) {
        for (auto& path : a.voiceFiles) replaceMissing(path, kErrorSound);
    });
    // Only English: the other languages' packs may not be installed yet.
    eachAnimal([](Animal& a) {
        // Looked up with find, since operator[] would add an empty English entry to an animal that
        // has none.
        auto english = a.soundFiles.find(LanguageType::ENGLISH);
        if (english != a.soundFiles.end()) replaceMissing(english->second, kErrorSound);
    });
}

// The first match in file order wins if two groups share a name.
std::shared_ptr<AnimalGroup> AnimalsManager::getGroupByName(const std::string& name) const {
    for (const auto& group : _groups)
        if (group->name == name) return group;
    return nullptr;
}

std::shared_ptr<AnimalGroup> AnimalsManager::getGroupByName(AnimalGroupName name) const {
    return getGroupByName(getAnimalGroupNameString(name));
}

std::shared_ptr<AnimalGroup> AnimalsManager::getGroupByOffset(
    const std::shared_ptr<AnimalGroup>& group, int offset) const {
    if (!group) return nullptr;
    auto value = animalGroupNameFromString(group->name);
    if (!value) return nullptr;
    // Adding the count keeps the remainder from going negative. One step back from Animal gives (0
    // - 1 + 6) % 6 = 5, AnimalBabies; one step on from there gives (5 + 1 + 6) % 6 = 0.
    int next = (int(*value) + offset + kGroupCount) % kGroupCount;
    // Null if the catalogue lacks that neighbour; the search does not skip on to the next one.
    return getGroupByName(AnimalGroupName(next));
}

std::shared_ptr<AnimalGroup> AnimalsManager::getNextGroup(
    const std::shared_ptr<AnimalGroup>& group) const {
    return getGroupByOffset(group, 1);
}

std::shared_ptr<AnimalGroup> AnimalsManager::getPrevGroup(
    const std::shared_ptr<AnimalGroup>& group) const {
    return getGroupByOffset(group, -1);
}

std::shared_ptr<Animal> AnimalsManager::getAnimalByName(const std::string& name) const {
    for (const auto& group : _groups)
        for (const auto& animal : group->animals)
            if (animal->name == name) return animal;
    return nullptr;
}

// Built afresh from the current flags, so a list fetched earlier does not follow later changes.
std::vector<std::shared_ptr<Animal>> AnimalsManager::getFavoriteAnimals() const {
    std::vector<std::shared_ptr<Animal>> favorites;
    for (const auto& group : _groups)
        for (const auto& animal : group->animals)
            if (animal->isInFavorites()) favorites.push_back(animal);
    return favorites;
}

}  // namespace Game
