/*
 * Connects navigation and sound to the home screen and the animal catalogue through callbacks,
 * registered once when the application delegate is constructed. Nothing is built at that point:
 * the home scene and the sound lists are made when a callback is called, and the catalogue is
 * first asked for then.
 */
#include "app/RoomLinks.h"

#include "content/AnimalsManager.h"
#include "core/Navigation.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "screens/home/HomeScene.h"

namespace Game {

namespace {

// Every animal's calls, then each animal's and each group's spoken name in every
// supported language.
AnimalSounds animalSoundsOf(const AnimalsManager& catalogue) {
    AnimalSounds sounds;
    for (const auto& group : catalogue.getGroups())
        for (const auto& animal : group->animals)
            sounds.voices.insert(sounds.voices.end(), animal->voiceFiles.begin(),
                                 animal->voiceFiles.end());
    for (const auto& group : catalogue.getGroups())
        for (const auto& animal : group->animals)
            for (LanguageType language : SettingsManager::getSupportedLanguages()) {
                auto it = animal->soundFiles.find(language);
                // A missing recording still adds an empty string, so each animal takes one entry
                // per supported language and positions stay regular: with 3 languages, the second
                // animal's names start at index 3.
                sounds.names.push_back(it == animal->soundFiles.end() ? std::string() : it->second);
            }
    for (const auto& group : catalogue.getGroups())
        for (LanguageType language : SettingsManager::getSupportedLanguages()) {
            auto it = group->nameSoundFiles.find(language);
            sounds.groupNames.push_back(it == group->nameSoundFiles.end() ? std::string()
                                                                          : it->second);
        }
    return sounds;
}

}  // namespace

void linkRooms() {
    Navigation::setHomeSceneFactory([] { return HomeScene::createScene(false); });
    Navigation::setHomeScenePreparation(&HomeScene::preparePictures);
    SoundManager::setAnimalSoundSource([] { return animalSoundsOf(*AnimalsManager::shared()); });
}

}  // namespace Game
