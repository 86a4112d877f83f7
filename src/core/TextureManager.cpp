/*
 * Maps texture names to an image path and a pixel rectangle, and system font names to a font file.
 * The constructor fills both maps from constants, testing that the image files exist but decoding
 * nothing. The first lookup of a name loads its image through the texture cache and writes the
 * measured size back into the entry, where later lookups find it. Requests for a file name, a
 * rectangle or a sprite go through that same lookup. Two further methods collect paths, by folder
 * or by name, and hand them to the cache ahead of use without measuring anything.
 */
#include "core/TextureManager.h"

#include <filesystem>
#include <iterator>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace Game {

namespace {

// Serves both registered font names and is also the answer for a name missing from the font map,
// so a change here reaches all three cases.
constexpr const char* kDefaultFont = "arial.ttf";
// Goes with the error image when a file is missing. Because it is not the zero rectangle,
// getTextureInfo() leaves it as it is and does not replace it with the image's measured size.
const engine::Rect kErrorRect(0, 0, 64, 64);

// Every texture of the game in registration order (the order of TextureNames).
constexpr std::pair<TextureNames, const char*> kTextures[] = {
    {TextureNames::MiscWhitePixel, "textures/misc/white_pixel.png"},
    {TextureNames::MiscError, "textures/misc/error.png"},
    {TextureNames::MiscLoadingTop, "textures/misc/loading_top.png"},
    {TextureNames::MiscLoadingBg, "textures/misc/loading_bg.png"},
    {TextureNames::SplashScreen, "textures/splash/splash_screen.webp"},
    {TextureNames::HomeBg1, "textures/home_screen/BG1.webp"},
    {TextureNames::HomeBg2, "textures/home_screen/BG2.webp"},
    {TextureNames::HomeBg3, "textures/home_screen/BG3.webp"},
    {TextureNames::HomeNewGame1, "textures/home_screen/newgame1.png"},
    {TextureNames::HomeNewGame2, "textures/home_screen/newgame2.png"},
    {TextureNames::HomeSparrow1, "textures/home_screen/sparrow1.png"},
    {TextureNames::HomeSparrow2, "textures/home_screen/sparrow2.png"},
    {TextureNames::HomeTap1, "textures/home_screen/tap_animation/tap1.png"},
    {TextureNames::HomeTap2, "textures/home_screen/tap_animation/tap2.png"},
    {TextureNames::HomeTap3, "textures/home_screen/tap_animation/tap3.png"},
    {TextureNames::HomeTap4, "textures/home_screen/tap_animation/tap4.png"},
    {TextureNames::HomeTap5, "textures/home_screen/tap_animation/tap5.png"},
    {TextureNames::HomeTap6, "textures/home_screen/tap_animation/tap6.png"},
    {TextureNames::HomeTap7, "textures/home_screen/tap_animation/tap7.png"},
    {TextureNames::HomeTap8, "textures/home_screen/tap_animation/tap8.png"},
    {TextureNames::HouseAnimalBabies, "textures/home_screen/houses/Animal Babies.png"},
    {TextureNames::HouseAnimals, "textures/home_screen/houses/Animals.png"},
    {TextureNames::HouseBirds, "textures/home_screen/houses/Birds.png"},
    {TextureNames::HouseFavorite, "textures/home_screen/houses/Favorite.png"},
    {TextureNames::HouseInsects, "textures/home_screen/houses/Insects.png"},
    {TextureNames::HousePuzzle1, "textures/home_screen/houses/Puzzle 1.png"},
    {TextureNames::HousePuzzle2, "textures/home_screen/houses/Puzzle 2.png"},
    {TextureNames::HousePuzzle3, "textures/home_screen/houses/Puzzle 3.png"},
    {TextureNames::HouseReptiles, "textures/home_screen/houses/Resptiles.png"},
    {TextureNames::HouseSeaAnimals, "textures/home_screen/houses/Sea Animals.png"},
    {TextureNames::HousePuzzle4, "textures/home_screen/houses/Puzzle 4.png"},
    {TextureNames::BtnCloseNormal, "textures/button_icons/close_normal.png"},
    {TextureNames::BtnClosePressed, "textures/button_icons/close_pressed.png"},
    {TextureNames::BtnHomeNormal, "textures/button_icons/home_normal.png"},
    {TextureNames::BtnHomePressed, "textures/button_icons/home_pressed.png"},
    {TextureNames::BtnNextNormal, "textures/button_icons/next_normal.png"},
    {TextureNames::BtnNextPressed, "textures/button_icons/next_pressed.png"},
    {TextureNames::BtnPreviousNormal, "textures/button_icons/previous_normal.png"},
    {TextureNames::BtnPreviousPressed, "textures/button_icons/previous_pressed.png"},
    {TextureNames::BtnReplayNormal, "textures/button_icons/replay_normal.png"},
    {TextureNames::BtnReplayPressed, "textures/button_icons/replay_pressed.png"},
    {TextureNames::BtnSettingsNormal, "textures/button_icons/setting_normal.png"},
    {TextureNames::BtnSettingsPressed, "textures/button_icons/setting_pressed.png"},
    {TextureNames::BtnFavoriteNormal, "textures/button_icons/Favorite.png"},
    {TextureNames::BtnFavoritePressed, "textures/button_icons/Favorite_pressed.png"},
    {TextureNames::BtnAudioNormal, "textures/button_icons/audio_normal.png"},
    {TextureNames::BtnAudioPressed, "textures/button_icons/audio_pressed.png"},
    {TextureNames::BtnVolumeStopNormal, "textures/button_icons/volumstop_normal.png"},
    {TextureNames::BtnVolumeStopPressed, "textures/button_icons/volumstop_pressed.png"},
    {TextureNames::BtnLockNormal, "textures/button_icons/lock_normal.png"},
    {TextureNames::BtnLockPressed, "textures/button_icons/lock_pressed.png"},
    {TextureNames::BtnUnlockNormal, "textures/button_icons/unlock_normal.png"},
    {TextureNames::BtnUnlockPressed, "textures/button_icons/unlock_pressed.png"},
    {TextureNames::BtnNotFavoriteNormal, "textures/button_icons/not-favorite_normal.png"},
    {TextureNames::BtnNotFavoritePressed, "textures/button_icons/not-favorite_pressed.png"},
    {TextureNames::BtnSlideshowOnNormal, "textures/button_icons/slideshowon_normal.png"},
    {TextureNames::BtnSlideshowOnPressed, "textures/button_icons/slideshowon_pressed.png"},
    {TextureNames::BtnSlideshowOffNormal, "textures/button_icons/slideshowoff_normal.png"},
    {TextureNames::BtnSlideshowOffPressed, "textures/button_icons/slideshowoff_pressed.png"},
    {TextureNames::SocialEmailNormal, "textures/settings_screen/social_icons/email_normal.png"},
    {TextureNames::SocialEmailPressed, "textures/settings_screen/social_icons/email_pressed.png"},
    {TextureNames::SocialFacebookNormal,
     "textures/settings_screen/social_icons/facebook_normal.png"},
    {TextureNames::SocialFacebookPressed,
     "textures/settings_screen/social_icons/facebook_pressed.png"},
    {TextureNames::SocialGoogleNormal, "textures/settings_screen/social_icons/google_normal.png"},
    {TextureNames::SocialGooglePressed, "textures/settings_screen/social_icons/google_pressed.png"},
    {TextureNames::SocialRateNormal, "textures/settings_screen/social_icons/rate_normal.png"},
    {TextureNames::SocialRatePressed, "textures/settings_screen/social_icons/rate_pressed.png"},
    {TextureNames::SocialShareNormal, "textures/settings_screen/social_icons/share_normal.png"},
    {TextureNames::SocialSharePressed, "textures/settings_screen/social_icons/share_pressed.png"},
    {TextureNames::SocialTwitterNormal, "textures/settings_screen/social_icons/twitter_normal.png"},
    {TextureNames::SocialTwitterPressed,
     "textures/settings_screen/social_icons/twitter_pressed.png"},
    {TextureNames::SocialWebsiteNormal, "textures/settings_screen/social_icons/website_normal.png"},
    {TextureNames::SocialWebsitePressed,
     "textures/settings_screen/social_icons/website_pressed.png"},
    {TextureNames::SettingsLanguage, "textures/settings_screen/language.png"},
    {TextureNames::SettingsSelected, "textures/settings_screen/selected.png"},
    {TextureNames::SettingsNotSelected, "textures/settings_screen/not_selected.png"},
    {TextureNames::SettingsQui1, "textures/settings_screen/qui_1.png"},
    {TextureNames::SettingsSuggestNormal, "textures/settings_screen/suggest_btn_normal.png"},
    {TextureNames::SettingsSuggestPressed, "textures/settings_screen/suggest_btn_pressed.png"},
    {TextureNames::SettingsBg, "textures/settings_screen/setting_screen_bg.webp"},
    {TextureNames::LanguageSelected, "textures/settings_screen/languages/language_selected.png"},
    {TextureNames::LanguageNotSelected,
     "textures/settings_screen/languages/language_not-selected.png"},
    {TextureNames::LanguageAr, "textures/settings_screen/languages/language_ar.png"},
    {TextureNames::LanguageEn, "textures/settings_screen/languages/language_en.png"},
    {TextureNames::LanguageEs, "textures/settings_screen/languages/language_es.png"},
    {TextureNames::LanguageFr, "textures/settings_screen/languages/language_fr.png"},
    {TextureNames::LanguageJa, "textures/settings_screen/languages/language_ja.png"},
    {TextureNames::LanguageKo, "textures/settings_screen/languages/language_ko.png"},
    {TextureNames::LanguagePt, "textures/settings_screen/languages/language_pt.png"},
    {TextureNames::LanguageRu, "textures/settings_screen/languages/language_ru.png"},
    {TextureNames::LanguageTh, "textures/settings_screen/languages/language_th.png"},
    {TextureNames::LanguageZh, "textures/settings_screen/languages/language_zh.png"},
    {TextureNames::LanguageHi, "textures/settings_screen/languages/language_hi.png"},
    {TextureNames::LanguageDe, "textures/settings_screen/languages/language_de.png"},
    {TextureNames::LanguageNl, "textures/settings_screen/languages/language_nl.png"},
    {TextureNames::LanguageDownloadBtnBg, "textures/settings_screen/languages/download_btn_bg.png"},
    {TextureNames::MoreAppsCardLetterRacer, "textures/settings_screen/moreapps/letter_racer.webp"},
    {TextureNames::MoreAppsCardLittleWordGallery,
     "textures/settings_screen/moreapps/little_word_gallery.webp"},
    {TextureNames::MoreAppsCardBrightblocks, "textures/settings_screen/moreapps/brightblocks.webp"},
    {TextureNames::MoreAppsCardHopNSpell, "textures/settings_screen/moreapps/hop_n_spell.webp"},
    {TextureNames::MoreAppsCardTinyTuneParade,
     "textures/settings_screen/moreapps/tiny_tune_parade.webp"},
    {TextureNames::MoreAppsBg, "textures/more_apps_screen/more_app_bg.webp"},
    {TextureNames::MoreAppsIconMovingLetters, "textures/more_apps_screen/moving_letters.png"},
    {TextureNames::MoreAppsIconLittleWordGallery,
     "textures/more_apps_screen/little_word_gallery.png"},
    {TextureNames::MoreAppsIconBrightblocks, "textures/more_apps_screen/brightblocks.png"},
    {TextureNames::MoreAppsIconTinyTuneParade, "textures/more_apps_screen/tiny_tune_parade.png"},
    {TextureNames::RequestReviewBg, "textures/request_review_screen/request_review_bg.png"},
    {TextureNames::RateUsBg, "textures/rate_us_screen/request_review_bg.png"},
    {TextureNames::RateUsLaterBtnBg, "textures/rate_us_screen/later_btn_bg.jpg"},
    {TextureNames::RateUsOkBtnBg, "textures/rate_us_screen/ok_btn_bg.jpg"},
    {TextureNames::GroupPopupBg, "textures/animal_group_screen/popup_screen_bg.webp"},
    {TextureNames::GroupNextCategory1, "textures/animal_group_screen/next_cateory_1.png"},
    {TextureNames::GroupNextCategory2, "textures/animal_group_screen/next_cateory_2.png"},
    {TextureNames::GamesHouseGame1IconNormal, "textures/games_house_screen/game1_icon_normal.png"},
    {TextureNames::GamesHouseGame1IconPressed,
     "textures/games_house_screen/game1_icon_pressed.png"},
    {TextureNames::GamesHouseGame1Bg, "textures/games_house_screen/game_1_bg.webp"},
    {TextureNames::GamesHouseGame2Bg, "textures/games_house_screen/game_2_bg.webp"},
    {TextureNames::SoundboardScrollbar, "textures/soundboard_screen/scrollbar.png"},
    {TextureNames::SoundboardFrameActive,
     "textures/soundboard_screen/image_frame/frame_active.png"},
    {TextureNames::SoundboardFrame1, "textures/soundboard_screen/image_frame/frame1.png"},
    {TextureNames::SoundboardFrame2, "textures/soundboard_screen/image_frame/frame2.png"},
    {TextureNames::SoundboardFrame3, "textures/soundboard_screen/image_frame/frame3.png"},
    {TextureNames::SoundboardFrame4, "textures/soundboard_screen/image_frame/frame4.png"},
    {TextureNames::SoundboardFrame5, "textures/soundboard_screen/image_frame/frame5.png"},
    {TextureNames::SoundboardFrame6, "textures/soundboard_screen/image_frame/frame6.png"},
    {TextureNames::SoundboardThumbAnimalActive,
     "textures/soundboard_screen/thumbnails/animal_active.png"},
    {TextureNames::SoundboardThumbAnimalNormal,
     "textures/soundboard_screen/thumbnails/animal_normal.png"},
    {TextureNames::SoundboardThumbAnimalBabiesActive,
     "textures/soundboard_screen/thumbnails/animalbabies_active.png"},
    {TextureNames::SoundboardThumbAnimalBabiesNormal,
     "textures/soundboard_screen/thumbnails/animalbabies_normal.png"},
    {TextureNames::SoundboardThumbBirdsActive,
     "textures/soundboard_screen/thumbnails/birds_active.png"},
    {TextureNames::SoundboardThumbBirdsNormal,
     "textures/soundboard_screen/thumbnails/birds_normal.png"},
    {TextureNames::SoundboardThumbInsectActive,
     "textures/soundboard_screen/thumbnails/insect_active.png"},
    {TextureNames::SoundboardThumbInsectNormal,
     "textures/soundboard_screen/thumbnails/insect_normal.png"},
    {TextureNames::SoundboardThumbReptilesActive,
     "textures/soundboard_screen/thumbnails/reptiles_active.png"},
    {TextureNames::SoundboardThumbReptilesNormal,
     "textures/soundboard_screen/thumbnails/reptiles_normal.png"},
    {TextureNames::SoundboardThumbSeaAnimalsActive,
     "textures/soundboard_screen/thumbnails/seaanimals_active.png"},
    {TextureNames::SoundboardThumbSeaAnimalsNormal,
     "textures/soundboard_screen/thumbnails/seaanimals_normal.png"},
    {TextureNames::AnimalFunBgElephant, "textures/animal_fun_screen/animalfunbg_elephant.webp"},
    {TextureNames::AnimalFunBgGiraffe, "textures/animal_fun_screen/animalfunbg_giraffee.webp"},
    {TextureNames::AnimalFunBgKangaroo, "textures/animal_fun_screen/animalfunbg_kangaroo.webp"},
    {TextureNames::AnimalFunBgLion, "textures/animal_fun_screen/animalfunbg_lion.webp"},
    {TextureNames::AnimalFunBgMonkey, "textures/animal_fun_screen/animalfunbg_monkey.webp"},
    {TextureNames::AnimalFunBgParrot, "textures/animal_fun_screen/animalfunbg_parrot.webp"},
    {TextureNames::AnimalFunBgRabbit, "textures/animal_fun_screen/animalfunbg_rabbit.webp"},
    {TextureNames::JigsawSelectionBg, "textures/animal_fun_screen/animalfunbg_elephant.webp"},
    {TextureNames::JigsawBg, "textures/jigsaw_screen/jigsaw_bg.webp"},
    {TextureNames::JigsawThumbElephant, "textures/jigsaw_screen/elephant_thumb.png"},
    {TextureNames::JigsawThumbGiraffe, "textures/jigsaw_screen/giraffe_thumb.png"},
    {TextureNames::JigsawThumbKangaroo, "textures/jigsaw_screen/kangaroo_thumb.png"},
    {TextureNames::JigsawThumbLion, "textures/jigsaw_screen/lion_thumb.png"},
    {TextureNames::JigsawThumbMonkey, "textures/jigsaw_screen/monkey_thumb.png"},
    {TextureNames::JigsawThumbParrot, "textures/jigsaw_screen/parrot_thumb.png"},
    {TextureNames::JigsawThumbRabbit, "textures/jigsaw_screen/rabbit_thumb.png"},
    {TextureNames::JigsawNormalMode, "textures/jigsaw_screen/normal_mode.png"},
    {TextureNames::JigsawStage, "textures/jigsaw_screen/stage.png"},
    {TextureNames::JigsawSelected, "textures/jigsaw_screen/selected.png"},
    {TextureNames::JigsawHintOn, "textures/jigsaw_screen/hint_on.png"},
    {TextureNames::JigsawHintOff, "textures/jigsaw_screen/hint_off.png"},
    {TextureNames::EffectBalloonPink, "textures/completion_effect/balloon_pink.png"},
    {TextureNames::EffectBalloonPinkBlast, "textures/completion_effect/balloon_pink_blast.png"},
    {TextureNames::EffectBalloonYellow, "textures/completion_effect/balloon_yellow.png"},
    {TextureNames::EffectBalloonYellowBlast, "textures/completion_effect/balloon_yellow_blast.png"},
    {TextureNames::EffectSparkler, "textures/completion_effect/sparkler.png"},
    {TextureNames::EffectStarBlue0, "textures/completion_effect/star_blue0.png"},
    {TextureNames::EffectStarBlue1, "textures/completion_effect/star_blue1.png"},
    {TextureNames::EffectStarYellow0, "textures/completion_effect/star_yellow0.png"},
    {TextureNames::EffectStarYellow1, "textures/completion_effect/star_yellow1.png"},
    {TextureNames::ProgressRed, "textures/download_progress_bar/red.jpg"},
    {TextureNames::ProgressGreen, "textures/download_progress_bar/green.jpg"},
    {TextureNames::ProgressTrain, "textures/download_progress_bar/train.png"},
};
// Tests the number of rows, so adding or removing one means changing this figure too. It compares
// no names: if one name stood in two rows, the later row would overwrite the earlier in the map.
static_assert(std::size(kTextures) == 170, "every TextureNames value is registered once");

}  // namespace

// Hands the registry a factory for building the manager. The constructor asks FileUtils about each
// file, so the asset search paths must be in place before the manager is built, or the entries are
// registered with the error image.
std::shared_ptr<TextureManager> TextureManager::shared() {
    return engine::ServiceRegistry::obtain<TextureManager>(
        [] { return std::make_shared<TextureManager>(); });
}

// Gives up the registry's hold on the manager. A caller that still keeps the pointer from shared()
// keeps that instance alive, and a manager built afterwards starts again with unmeasured
// rectangles.
void TextureManager::releaseShared() { engine::ServiceRegistry::release<TextureManager>(); }

// Costs one existence test per table row and decodes no image, which keeps construction cheap
// despite the length of the table.
TextureManager::TextureManager() {
    // Two names may point to the same file, as JigsawSelectionBg and AnimalFunBgElephant do. Each
    // still gets its own entry, and so its own rectangle, measured when that name is first looked
    // up.
    for (const auto& [name, file] : kTextures) addTextureInfo(name, file);
    _fonts[SystemFontNames::Default] = kDefaultFont;
    _fonts[SystemFontNames::Secondary] = kDefaultFont;
}

// Registers a picture, or replaces the entry if the name is already known. The given rectangle is
// stored unchecked against the image's real size, which is not known at this point. Passing the
// zero rectangle asks for the whole image.
void TextureManager::addTextureInfo(TextureNames name, const std::string& file,
                                    const engine::Rect& rect) {
    // Only the existence is tested here; decoding waits for the first lookup.
    if (engine::FileUtils::getInstance()->isFileExist(file)) {
        // The path is stored as given, relative to the search paths. prepareFolders() compares
        // folder prefixes with this text, so an entry registered with an absolute path would not
        // match a relative folder.
        _textures[name] = TextureInfo{file, rect};
    } else {
        // A missing file is logged and replaced rather than treated as fatal, so the game goes on
        // and shows the error picture in its place.
        engine::log("TextureManager: file %s not found. Replacing with error.png", file.c_str());
        // The caller's rectangle is dropped together with the path, since it was meant for another
        // image. The entry keeps the error image until the name is registered again, even if the
        // file turns up later.
        _textures[name] = TextureInfo{kErrorImage, kErrorRect};
    }
}

// The zero rectangle marks the size as unknown, and the first successful lookup fills it in. A
// picture that is part of a larger image needs the overload with a rectangle.
void TextureManager::addTextureInfo(TextureNames name, const std::string& file) {
    addTextureInfo(name, file, engine::Rect::ZERO);
}

// Not const, because a lookup may complete the stored entry. For a 512 by 256 image registered
// without a rectangle, the first call stores and returns (0, 0, 512, 256); the second finds that
// rectangle and leaves it alone. A rectangle given at registration is returned unchanged.
TextureInfo TextureManager::getTextureInfo(TextureNames name) {
    auto it = _textures.find(name);
    // A name that was not registered borrows the MiscError entry, so the rectangle measured below
    // is then stored under MiscError and the unknown name gains no entry of its own.
    if (it == _textures.end()) it = _textures.find(TextureNames::MiscError);
    // Reached when not even MiscError is registered. The answer is built from constants and
    // nothing is loaded.
    if (it == _textures.end()) return TextureInfo{kErrorImage, kErrorRect};
    // Must stay a reference: with a copy, the measured rectangle would be lost on return and each
    // lookup would have to measure again.
    TextureInfo& info = it->second;
    // Called on every lookup, even when the rectangle is known, so the cache is asked for the
    // image each time. If decoding fails, the rectangle stays zero and the next lookup tries
    // again.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(info.fileName);
    // An image that cannot be decoded keeps the zero rectangle: the sprite then
    // shows the engine's error image whole.
    if (texture && info.rect == engine::Rect::ZERO)
        info.rect =
            engine::Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    // Returned by value, so a caller may change its copy without touching the registry.
    return info;
}

// Goes through the full lookup, so asking for the path alone can also decode the image. For a
// missing file or an unknown name, the result is the path of the error picture.
std::string TextureManager::getTextureFileName(TextureNames name) {
    return getTextureInfo(name).fileName;
}

// Returns the zero rectangle when the image could not be decoded, so a caller that divides by the
// width or height must test for it first.
engine::Rect TextureManager::getRect(TextureNames name) { return getTextureInfo(name).rect; }

// The lookup comes first so that the image has been requested from the cache and its rectangle
// measured before the sprite is created from the same path.
engine::Sprite* TextureManager::createSprite(TextureNames name) {
    TextureInfo info = getTextureInfo(name);
    engine::Sprite* sprite = engine::Sprite::create(info.fileName);
    // A rectangle that is still zero holds no usable size. Setting it would replace the sprite's
    // own rectangle with an empty one, so the sprite is left as create() made it.
    if (info.rect != engine::Rect::ZERO) sprite->setTextureRect(info.rect);
    return sprite;
}

// Collects paths in two passes, first from the registry and then from the disk, and passes them on
// in one call. Folders are given relative to the resource root and should end with '/', for
// example "textures/misc/".
void TextureManager::prepareFolders(const std::vector<std::string>& folders) {
    std::vector<std::string> files;
    // This is a plain prefix test, so sub-folders count: "textures/home_screen/" also takes
    // "textures/home_screen/houses/Birds.png". An empty folder string matches every registered
    // picture. Entries that fell back to the error image are matched by the error image's path,
    // not by the path first asked for.
    for (const auto& [name, info] : _textures)
        for (const std::string& folder : folders)
            if (info.fileName.compare(0, folder.size(), folder) == 0) {
                // Neither the entry's rectangle nor the map is changed here; the size is still
                // measured by the first lookup.
                files.push_back(info.fileName);
                // One match is enough. Without this, overlapping folders such as "textures/" and
                // "textures/misc/" would add the same entry once for each.
                break;
            }
    // Images that are no registered texture, such as skeleton atlas pages, are
    // found by listing the folder itself (not its sub-folders).
    auto* fileUtils = engine::FileUtils::getInstance();
    // A registered picture that lies directly in a listed folder is found by this pass as well, so
    // its path can stand in the list twice.
    for (const std::string& folder : folders) {
        // The file name is appended straight to the folder below, so without the closing '/'
        // "textures/misc" and "error.png" would join into "textures/miscerror.png". An empty
        // string is tested first because back() on it is undefined.
        if (folder.empty() || folder.back() != '/') continue;
        // Declared inside the loop so that a failure in one folder does not carry over and keep
        // the next from being listed.
        std::error_code error;
        // Taking an error code makes a folder that is missing or cannot be opened report its
        // failure here instead of throwing. The loop below then does not run, and the registered
        // pictures found above are still prepared.
        std::filesystem::directory_iterator it(fileUtils->getDefaultResourceRootPath() + folder,
                                               error),
            end;
        // Stepping with increment(error) avoids the exception that ++ could throw. If a step
        // fails, the loop ends and the files gathered so far are kept.
        for (; !error && it != end; it.increment(error)) {
            std::string ext = it->path().extension().string();
            // The comparison is case-sensitive, so "page.PNG" is passed over, as are files such as
            // the atlas descriptions. The path is put together from the folder and the bare file
            // name, giving the same relative form as the registered paths rather than the full
            // disk path.
            if (ext == ".png" || ext == ".webp" || ext == ".jpg")
                files.push_back(folder + it->path().filename().string());
        }
    }
    // Called even when nothing was found, in which case the list is empty.
    engine::TextureCache::getInstance()->prepareImages(files);
}

// Prepares chosen pictures instead of whole folders. Names that are not registered are skipped,
// unlike in getTextureInfo(), which would answer with the error picture. A name given twice puts
// its path in the list twice.
void TextureManager::preparePictures(const std::vector<TextureNames>& names) {
    std::vector<std::string> files;
    for (TextureNames name : names)
        if (auto it = _textures.find(name); it != _textures.end())
            files.push_back(it->second.fileName);
    // Rectangles are left as they were, so a picture prepared here is still measured by its first
    // lookup.
    engine::TextureCache::getInstance()->prepareImages(files);
}

// Uses find() rather than operator[], which would insert an empty entry for an unknown name and
// could not be called from a const method.
std::string TextureManager::getSystemFontName(SystemFontNames font) const {
    auto it = _fonts.find(font);
    // An unregistered font gets the default file, so the caller receives a usable name for any
    // value.
    return it == _fonts.end() ? kDefaultFont : it->second;
}

}  // namespace Game
