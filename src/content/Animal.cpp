/*
 * Turns one catalogue object into an animal whose file paths are complete strings, joined from the
 * group's folder and the names in the JSON. The paths are not checked for existence here. The
 * favourite flag is read from the key-value store on creation and written back on every change,
 * while the random getters choose from the stored path lists.
 */
#include "content/Animal.h"

#include <cstdlib>

#include "content/JsonGetters.h"
#include "engine/base/Concat.h"
#include "engine/storage/KeyValueStore.h"

namespace Game {

namespace {
// One entry of a path list, chosen as the game chooses everything at random.
std::string pick(const std::vector<std::string>& files) {
    // An empty list gives an empty path, which also keeps the modulo from dividing by zero.
    return files.empty() ? std::string() : files[size_t(lrand48()) % files.size()];
}
}  // namespace

std::shared_ptr<Animal> Animal::create(const Json::Value& object, const std::string& folderName) {
    return create(object, folderName, getSoundPacks());
}

std::shared_ptr<Animal> Animal::create(const Json::Value& object, const std::string& f,
                                       const std::vector<SoundPack>& packs) {
    auto animal = std::make_shared<Animal>();
    animal->name = jsonGetString(object, "name");
    animal->translationKey = jsonGetString(object, "translation_key");
    std::string image = jsonGetString(object, "image_file_name");
    animal->imageFiles.push_back("textures/animals/" + f + "/" + image + ".webp");
    animal->thumbnailFiles.push_back("textures/animals/thumbnails/" + f + "/" + image + ".webp");
    std::string sound = jsonGetString(object, "sound_file_name");
    // Paths are keyed by language, so of two packs for one language the later would win.
    for (const SoundPack& pack : packs)
        animal->soundFiles[pack.language] =
            engine::concat(pack.folder, "animals/", f, "/", sound, ".mp3");
    animal->voiceFiles.push_back("sound/effects/animals/" + f + "/voice/" +
                                 jsonGetString(object, "voice_file_name") + ".mp3");
    animal->isBaby = jsonGetBool(object, "is_baby");
    // For an animal that is not a baby both parent names stay empty, even if the object has them.
    if (animal->isBaby) {
        animal->parentGroupName = jsonGetString(object, "parent_group_name");
        animal->parentName = jsonGetString(object, "parent_name");
    }
    animal->sequence = jsonGetInt(object, "sequence");
    // The name must be read before this point because it completes the key. Animals with the same
    // name share one stored flag, and one never stored reads as false.
    animal->_favorite = engine::KeyValueStore::getInstance()->getBoolForKey(
        kFavoritesKeyPrefix + animal->name, false);
    return animal;
}

void Animal::setInFavorites(bool favorite) {
    _favorite = favorite;
    auto* store = engine::KeyValueStore::getInstance();
    store->setBoolForKey(kFavoritesKeyPrefix + name, favorite);
    store->flush();
}

std::string Animal::getRandomAvailableImageFileFullPath() const { return pick(imageFiles); }

std::string Animal::getRandomAvailableThumbnailImageFileFullPaths() const {
    return pick(thumbnailFiles);
}

std::string Animal::getRandomAvailableVoiceSoundFileFullPath() const { return pick(voiceFiles); }

}  // namespace Game
