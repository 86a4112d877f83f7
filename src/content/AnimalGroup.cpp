#include "content/AnimalGroup.h"

#include <algorithm>

#include "content/JsonGetters.h"
#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/SoundPackPaths.h"

namespace Game {

std::shared_ptr<AnimalGroup> AnimalGroup::create(const Json::Value& object) {
    auto group = std::make_shared<AnimalGroup>();
    group->name = jsonGetString(object, "name");
    group->folderName = jsonGetString(object, "folder_name");
    auto strings = zq::localized::shared();
    for (LanguageType language : SettingsManager::getSupportedLanguages())
        group->nameSoundFiles[language] = soundPackFolder(language) + "animals/group_names/" + group->folderName +
                                          "_" + strings->typeToLocale(language) + ".mp3";
    Json::Value animals = jsonGetArray(object, "animals");
    if (animals.isArray()) {
        for (const Json::Value& element : animals) {
            jsonTestObject(element);
            group->animals.push_back(Animal::create(element, group->folderName));
        }
    }
    std::stable_sort(group->animals.begin(), group->animals.end(),
                     [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    return group;
}

}  // namespace Game
