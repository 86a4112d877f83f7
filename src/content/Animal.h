// One animal of the catalogue with the paths of its pictures and sounds. Shared by
// pointer between the catalogue and the screens; the favourite flag is the only
// part that changes after loading.
#pragma once

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LanguageType.h"
#include "core/SoundPackPaths.h"

namespace Game {

class Animal {
public:
    // Prefix of the stored favourite flag; the animal's name follows it.
    static constexpr const char* kFavoritesKeyPrefix = "gfgdgrgg54sdd";

    // Builds the animal from its catalogue object; `folderName` is its group's
    // folder. Reads the favourite flag from the key-value store.
    static std::shared_ptr<Animal> create(const Json::Value& object, const std::string& folderName);
    // The same with the voice packs already looked up (a group passes them on).
    static std::shared_ptr<Animal> create(const Json::Value& object, const std::string& folderName,
                                          const std::vector<SoundPack>& packs);

    bool isInFavorites() const { return _favorite; }
    // Stores the flag at once.
    void setInFavorites(bool favorite);

    std::string getRandomAvailableImageFileFullPath() const;
    std::string getRandomAvailableThumbnailImageFileFullPaths() const;
    std::string getRandomAvailableVoiceSoundFileFullPath() const;

    std::string name;
    std::string translationKey;
    std::vector<std::string> imageFiles;
    std::vector<std::string> thumbnailFiles;
    std::map<LanguageType, std::string> soundFiles;  // spoken name per supported language
    std::vector<std::string> voiceFiles;             // the animal's call
    bool isBaby = false;
    std::string parentGroupName;
    std::string parentName;
    int sequence = 0;

private:
    bool _favorite = false;
};

}  // namespace Game
