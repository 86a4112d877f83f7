/*
 * Checks how the animal catalogue is read from its encoded file and turned into groups, animals
 * and asset paths. The fixture writes a small catalogue into a temporary asset tree before each
 * test, and the first call of shared() then loads it. Files and settings that are to influence the
 * result therefore have to be in place before that call. Further tests cover favourites across a
 * restart and damaged or missing input, and the last one examines the real catalogue if it has
 * been built.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/AnimalsManager.h"
#include "content/EncryptDecrypt.h"
#include "support/ServicesFixture.h"

using Game::AnimalGroupName;
using Game::AnimalsManager;
using testing_support::ServicesFixture;

namespace {

// Two groups of the six, with their animals out of sequence order.
constexpr const char* kCatalogue = R"({
  "animal_gropus": [
    {"name": "Animal", "folder_name": "animals", "animals": [
      {"name": "Lion", "translation_key": "Lion", "image_file_name": "lion", "sound_file_name": "lion_name",
       "voice_file_name": "roar", "sequence": 2},
      {"name": "Cow", "translation_key": "Cow", "image_file_name": "cow", "sound_file_name": "cow",
       "voice_file_name": "moo", "is_baby": false, "sequence": 1}
    ]},
    {"name": "Birds", "folder_name": "birds", "animals": [
      {"name": "Owl", "translation_key": "Owl", "image_file_name": "owl", "sound_file_name": "owl",
       "voice_file_name": "hoot", "sequence": 1}
    ]},
    {"name": "Insects", "folder_name": "insects"},
    {"name": "Animal Babies", "folder_name": "animal_babies", "animals": [
      {"name": "Cub", "translation_key": "Cub", "image_file_name": "cub", "sound_file_name": "cub",
       "voice_file_name": "cub", "is_baby": 1, "parent_group_name": "Animal", "parent_name": "Lion",
       "sequence": 1}
    ]}
  ]
})";

class AnimalsManagerTest : public ServicesFixture {
protected:
    // The text is taken by value because encryptDecrypt changes the bytes in place; the constant
    // catalogue stays readable for the next test.
    void writeCatalogue(std::string text) {
        encryptDecrypt(reinterpret_cast<unsigned char*>(text.data()), int(text.size()));
        writeFile(AnimalsManager::kCatalogueFile, text);
    }
    void SetUp() override {
        ServicesFixture::SetUp();
        writeCatalogue(kCatalogue);
    }
};

TEST_F(AnimalsManagerTest, EveryPathFollowsItsRule) {
    const std::string lionFiles[] = {
        "textures/animals/animals/lion.webp",
        "textures/animals/thumbnails/animals/lion.webp",
        "sound/effects/animals/animals/voice/roar.mp3",
        "sound/effects/sound_pack_en/animals/animals/lion_name.mp3",
    };
    // The files must exist before the catalogue is loaded, since an asset that is not found is
    // replaced by an error file. Their content does not matter here.
    for (const auto& file : lionFiles) writeFile(file);
    auto lion = AnimalsManager::shared()->getAnimalByName("Lion");
    ASSERT_TRUE(lion);
    // The animal has a single file of each kind, so the random choice can only fall on that one.
    EXPECT_EQ(lion->getRandomAvailableImageFileFullPath(), lionFiles[0]);
    EXPECT_EQ(lion->getRandomAvailableThumbnailImageFileFullPaths(), lionFiles[1]);
    EXPECT_EQ(lion->getRandomAvailableVoiceSoundFileFullPath(), lionFiles[2]);
    EXPECT_EQ(lion->soundFiles.at(LanguageType::ENGLISH), lionFiles[3]);
    // English comes with the assets, while other languages lie in the writable folder under their
    // language code. The file was not created here, so the path is built without checking that it
    // exists.
    EXPECT_EQ(lion->soundFiles.at(LanguageType::FRENCH),
              writable() + "/fr/sound_pack_fr/animals/animals/lion_name.mp3");
    EXPECT_EQ(lion->soundFiles.size(), 13u) << "one per supported language";
    EXPECT_EQ(lion->translationKey, "Lion");

    auto birds = AnimalsManager::shared()->getGroupByName(AnimalGroupName::Birds);
    ASSERT_TRUE(birds);
    // The file name of a spoken group name is the group's name in lower case with the language
    // code added: "Birds" gives birds_en.mp3.
    EXPECT_EQ(birds->nameSoundFiles.at(LanguageType::ENGLISH),
              "sound/effects/sound_pack_en/animals/group_names/birds_en.mp3");
    EXPECT_EQ(birds->nameSoundFiles.at(LanguageType::THAI),
              writable() + "/th/sound_pack_th/animals/group_names/birds_th.mp3");
}

TEST_F(AnimalsManagerTest, MissingAssetsBecomeErrorFilesButOtherLanguagesAreLeftAlone) {
    // No file was written for the owl, so each kind of asset that ships with the game falls back
    // to its error file. The German path stays as it is, although nothing exists there either.
    auto owl = AnimalsManager::shared()->getAnimalByName("Owl");
    ASSERT_TRUE(owl);
    EXPECT_EQ(owl->imageFiles.at(0), "textures/misc/error.png");
    EXPECT_EQ(owl->thumbnailFiles.at(0), "textures/misc/error.png");
    EXPECT_EQ(owl->voiceFiles.at(0), "sound/effects/misc/error.mp3");
    EXPECT_EQ(owl->soundFiles.at(LanguageType::ENGLISH), "sound/effects/misc/error.mp3");
    EXPECT_EQ(owl->soundFiles.at(LanguageType::GERMAN),
              writable() + "/de/sound_pack_de/animals/birds/owl.mp3");
}

TEST_F(AnimalsManagerTest, GroupsAnimalsAndTheirOrder) {
    auto catalogue = AnimalsManager::shared();
    // Insects counts as a group even though its entry lists no animals.
    ASSERT_EQ(catalogue->getGroups().size(), 4u);
    auto animals = catalogue->getGroupByName("Animal")->getAllAnimals();
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[0]->name, "Cow") << "sorted by sequence";
    EXPECT_EQ(animals[1]->name, "Lion");
    EXPECT_FALSE(animals[1]->isBaby) << "no is_baby: a grown-up";
    EXPECT_EQ(animals[1]->parentName, "");
    auto cub = catalogue->getAnimalByName("Cub");
    // The catalogue has the number 1 here instead of true, and it is accepted as such.
    EXPECT_TRUE(cub->isBaby);
    EXPECT_EQ(cub->parentGroupName, "Animal");
    EXPECT_EQ(cub->parentName, "Lion");
    EXPECT_TRUE(catalogue->getGroupByName("Insects")->animals.empty()) << "no \"animals\" member";
    EXPECT_FALSE(catalogue->getAnimalByName("Unicorn"));
    EXPECT_FALSE(catalogue->getGroupByName("Reptiles"));
}

TEST_F(AnimalsManagerTest, NextAndPreviousGroupsWrapRound) {
    auto catalogue = AnimalsManager::shared();
    auto animal = catalogue->getGroupByName(AnimalGroupName::Animal);
    auto babies = catalogue->getGroupByName(AnimalGroupName::AnimalBabies);
    // Animal Babies is the last group and Animal the first, so the step forward from the end leads
    // back to the start.
    EXPECT_EQ(catalogue->getNextGroup(babies), animal);
    EXPECT_EQ(catalogue->getPrevGroup(animal), babies);
    EXPECT_EQ(catalogue->getNextGroup(animal)->name, "Birds");
    // The order is that of the six known groups, not that of the file. Reptiles follows Insects,
    // and as it is absent the result is null; the search does not skip ahead to Animal Babies.
    EXPECT_FALSE(catalogue->getNextGroup(catalogue->getGroupByName("Insects")))
        << "Reptiles is not in this file";
    auto stranger = std::make_shared<Game::AnimalGroup>();
    // A name outside the six known ones has no place in the order and so no neighbours.
    stranger->name = "Dinosaurs";
    EXPECT_FALSE(catalogue->getNextGroup(stranger));
    EXPECT_FALSE(catalogue->getPrevGroup(nullptr));
}

TEST_F(AnimalsManagerTest, FavouritesSurviveARestartInCatalogueOrder) {
    auto catalogue = AnimalsManager::shared();
    catalogue->getAnimalByName("Cub")->setInFavorites(true);
    catalogue->getAnimalByName("Owl")->setInFavorites(true);
    catalogue->getAnimalByName("Lion")->setInFavorites(true);
    // Lion is marked and unmarked again, so it must not come back after the restart.
    catalogue->getAnimalByName("Lion")->setInFavorites(false);
    catalogue->getAnimalByName("Cow")->setInFavorites(true);
    // Lets go of the old catalogue, so that the favourites below have to come from what was
    // stored.
    catalogue.reset();
    restart();
    // The key is a fixed prefix followed by the animal's name. Changing the prefix or renaming an
    // animal would lose favourites that players have already stored.
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("gfgdgrgg54sddOwl"));
    std::vector<std::string> names;
    for (const auto& animal : AnimalsManager::shared()->getFavoriteAnimals())
        names.push_back(animal->name);
    // They were marked in the order Cub, Owl, Cow. The catalogue decides instead: Cow from the
    // first group, Owl from the second, Cub from the last.
    EXPECT_EQ(names, (std::vector<std::string>{"Cow", "Owl", "Cub"}));
}

TEST_F(AnimalsManagerTest, MembersOfTheWrongTypeReadAsEmpty) {
    writeCatalogue(R"({"animal_gropus": [
        7,
        {"name": ["Animal"], "folder_name": 3, "animals": {"Lion": {}}},
        {"name": "Birds", "folder_name": "birds", "animals": [
            "Owl", null,
            {"name": 12, "image_file_name": {}, "sequence": "first", "is_baby": "yes", "parent_name": "X"}]}
    ]})");
    auto catalogue = AnimalsManager::shared();
    // An entry that is not an object still takes a place as an empty group, so the bare 7 is group
    // 0 and the positions of the others do not shift.
    ASSERT_EQ(catalogue->getGroups().size(), 3u);
    EXPECT_EQ(catalogue->getGroups()[1]->name, "");
    // The animals are given as an object instead of an array, and the Lion inside is not picked
    // up.
    EXPECT_TRUE(catalogue->getGroups()[1]->animals.empty());
    auto birds = catalogue->getGroupByName("Birds");
    // The string, the null and the damaged object each become an animal with empty values.
    ASSERT_EQ(birds->animals.size(), 3u);
    for (const auto& animal : birds->animals) {
        EXPECT_EQ(animal->name, "");
        EXPECT_EQ(animal->sequence, 0);
        // The text "yes" does not count as true. The parent name "X" is then left out as well,
        // because the animal is not a baby.
        EXPECT_FALSE(animal->isBaby);
        EXPECT_EQ(animal->parentName, "");
    }
}

TEST_F(AnimalsManagerTest, AMissingCatalogueHasNoGroups) {
    // Removed before the first call of shared(), which would otherwise have loaded it.
    std::filesystem::remove(assets() + "/" + AnimalsManager::kCatalogueFile);
    auto catalogue = AnimalsManager::shared();
    EXPECT_TRUE(catalogue->getGroups().empty());
    EXPECT_FALSE(catalogue->getGroupByName(AnimalGroupName::Animal));
    EXPECT_TRUE(catalogue->getFavoriteAnimals().empty());
}

TEST_F(AnimalsManagerTest, TheBuiltCatalogueHoldsTheSixGroupsInOrder) {
    const std::string built = std::string(MOXALO_TEST_BIN_DIR) + "/assets";
    // The built asset tree is optional, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(built + "/" + AnimalsManager::kCatalogueFile))
        GTEST_SKIP() << "the asset tree has not been built at " << built;
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(built);
    auto catalogue = AnimalsManager::shared();
    const char* names[] = {"Animal",   "Birds",       "Insects",
                           "Reptiles", "Sea Animals", "Animal Babies"};
    // An assertion, because the loop below indexes the groups up to 5 and must not run past a
    // shorter list.
    ASSERT_EQ(catalogue->getGroups().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const auto& group = catalogue->getGroups()[i];
        EXPECT_EQ(group->name, names[i]);
        // The loop index is cast to the enumeration, so the enumerators, the table of names and
        // the groups in the file all have to keep the same order.
        EXPECT_EQ(catalogue->getGroupByName(AnimalGroupName(i)), group);
        ASSERT_FALSE(group->animals.empty()) << group->name;
        // Compares each animal with the one before it, hence the start at 1. Equal sequence
        // numbers are allowed.
        for (size_t a = 1; a < group->animals.size(); ++a)
            EXPECT_LE(group->animals[a - 1]->sequence, group->animals[a]->sequence);
        for (const auto& animal : group->animals) {
            EXPECT_FALSE(animal->name.empty());
            if (animal->isBaby) {
                // A baby refers to its parent by name only, so a misspelt or renamed parent in the
                // catalogue shows up here.
                EXPECT_TRUE(catalogue->getAnimalByName(animal->parentName)) << animal->name;
            }
        }
    }
}

}  // namespace
