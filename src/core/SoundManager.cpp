/*
 * Turns sound names into file paths and hands those paths to the audio engine, either at once or
 * as timed sequences run by a scene node. The constructor fills the path tables from the constants
 * below and from a registered source of animal sounds. Playing a name looks up its path, applies
 * the parent's pronounce-words switch and then reaches the engine. A sequence comes back through
 * the same playEffect when a line falls due, so the switch applies there too. The source must be
 * registered before the instance is created, and minigame scenes must report their start and end
 * in pairs.
 */
#include "core/SoundManager.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "core/SettingsManager.h"
#include "core/SoundPackPaths.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Concat.h"
#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"

namespace Game {

namespace {

// Every effect in registration order (the order of EffectNames): folder + stem.
constexpr std::pair<EffectNames, const char*> kEffects[] = {
    {EffectNames::MiscError, "sound/effects/misc/error"},
    {EffectNames::LevelBalloonBlast, "sound/effects/level_completion_effects/Balloon_blast"},
    {EffectNames::LevelClapping, "sound/effects/level_completion_effects/clapping"},
    {EffectNames::FunElephantHeadTap, "sound/effects/animal_fun/elephant/head_tap"},
    {EffectNames::FunElephantDefault, "sound/effects/animal_fun/elephant/default"},
    {EffectNames::FunElephantDownSwipe, "sound/effects/animal_fun/elephant/down_swipe"},
    {EffectNames::FunElephantLegTap, "sound/effects/animal_fun/elephant/leg_tap"},
    {EffectNames::FunElephantLeftSwipe, "sound/effects/animal_fun/elephant/left_swipe"},
    {EffectNames::FunElephantRightSwipe, "sound/effects/animal_fun/elephant/right_swipe"},
    {EffectNames::FunElephantTopSwipe, "sound/effects/animal_fun/elephant/top_swipe"},
    {EffectNames::FunGiraffeBodyTap, "sound/effects/animal_fun/giraffe/body_tap"},
    {EffectNames::FunGiraffeDefault, "sound/effects/animal_fun/giraffe/default"},
    {EffectNames::FunGiraffeDownSwipe, "sound/effects/animal_fun/giraffe/down_swipe"},
    {EffectNames::FunGiraffeLegTap, "sound/effects/animal_fun/giraffe/leg_tap"},
    {EffectNames::FunGiraffeLeftSwipe, "sound/effects/animal_fun/giraffe/left_swipe"},
    {EffectNames::FunGiraffeRightSwipe, "sound/effects/animal_fun/giraffe/right_swipe"},
    {EffectNames::FunGiraffeTopSwipe, "sound/effects/animal_fun/giraffe/top_swipe"},
    {EffectNames::FunKangarooBodyTap, "sound/effects/animal_fun/kangaroo/body_tap"},
    {EffectNames::FunKangarooDefault, "sound/effects/animal_fun/kangaroo/default"},
    {EffectNames::FunKangarooDownSwipe, "sound/effects/animal_fun/kangaroo/down_swipe"},
    {EffectNames::FunKangarooLegTap, "sound/effects/animal_fun/kangaroo/leg_tap"},
    {EffectNames::FunKangarooLeftSwipe, "sound/effects/animal_fun/kangaroo/left_swipe"},
    {EffectNames::FunKangarooRightSwipe, "sound/effects/animal_fun/kangaroo/right_swipe"},
    {EffectNames::FunKangarooTopSwipe, "sound/effects/animal_fun/kangaroo/top_swipe"},
    {EffectNames::FunKangarooHeadTap, "sound/effects/animal_fun/kangaroo/head_tap"},
    {EffectNames::FunLionBodyTap, "sound/effects/animal_fun/lion/body_tap"},
    {EffectNames::FunLionDefault, "sound/effects/animal_fun/lion/default"},
    {EffectNames::FunLionDownSwipe, "sound/effects/animal_fun/lion/down_swipe"},
    {EffectNames::FunLionLegTap, "sound/effects/animal_fun/lion/leg_tap"},
    {EffectNames::FunLionLeftSwipe, "sound/effects/animal_fun/lion/left_swipe"},
    {EffectNames::FunLionRightSwipe, "sound/effects/animal_fun/lion/right_swipe"},
    {EffectNames::FunLionTopSwipe, "sound/effects/animal_fun/lion/top_swipe"},
    {EffectNames::FunLionHeadTap, "sound/effects/animal_fun/lion/head_tap"},
    {EffectNames::FunParrotBodyTap, "sound/effects/animal_fun/parrot/body_tap"},
    {EffectNames::FunParrotDefault, "sound/effects/animal_fun/parrot/default"},
    {EffectNames::FunParrotLegTap, "sound/effects/animal_fun/parrot/leg_tap"},
    {EffectNames::FunParrotLeftSwipe, "sound/effects/animal_fun/parrot/left_swipe"},
    {EffectNames::FunParrotRightSwipe, "sound/effects/animal_fun/parrot/right_swipe"},
    {EffectNames::FunParrotTopSwipe, "sound/effects/animal_fun/parrot/top_swipe"},
    {EffectNames::FunParrotHeadTap, "sound/effects/animal_fun/parrot/head_tap"},
    {EffectNames::FunRabbitHeadTap, "sound/effects/animal_fun/rabbit/head_tap"},
    {EffectNames::FunRabbitDefault, "sound/effects/animal_fun/rabbit/default"},
    {EffectNames::FunRabbitDownSwipe, "sound/effects/animal_fun/rabbit/down_swipe"},
    {EffectNames::FunRabbitBodyTap, "sound/effects/animal_fun/rabbit/body_tap"},
    {EffectNames::FunRabbitLeftSwipe, "sound/effects/animal_fun/rabbit/left_swipe"},
    {EffectNames::FunRabbitRightSwipe, "sound/effects/animal_fun/rabbit/right_swipe"},
    {EffectNames::FunRabbitTopSwipe, "sound/effects/animal_fun/rabbit/top_swipe"},
    {EffectNames::FunMonkeyBodyTap, "sound/effects/animal_fun/monkey/body_tap"},
    {EffectNames::FunMonkeyDefault, "sound/effects/animal_fun/monkey/default"},
    {EffectNames::FunMonkeyDownSwipe, "sound/effects/animal_fun/monkey/down_swipe"},
    {EffectNames::FunMonkeyLegTap, "sound/effects/animal_fun/monkey/leg_tap"},
    {EffectNames::FunMonkeyLeftSwipe, "sound/effects/animal_fun/monkey/left_swipe"},
    {EffectNames::FunMonkeyRightSwipe, "sound/effects/animal_fun/monkey/right_swipe"},
    {EffectNames::FunMonkeyTopSwipe, "sound/effects/animal_fun/monkey/top_swipe"},
    {EffectNames::FunMonkeyHeadTap, "sound/effects/animal_fun/monkey/head_tap"},
    {EffectNames::JigsawPieceAdd1, "sound/effects/jigsaw/piece_add1"},
    {EffectNames::JigsawPieceAdd2, "sound/effects/jigsaw/piece_add2"},
};
// This counts rows only. A new effect needs its row and a higher number here; a name listed twice
// would still satisfy the count, and the later row would win, since addEffect assigns into the map
// by name.
static_assert(std::size(kEffects) == 57, "every EffectNames value is registered once");

// Every voice-pack line in registration order: folder inside the pack, stem.
constexpr std::tuple<PackEffectNames, const char*, const char*> kPackEffects[] = {
    {PackEffectNames::AppSelectAGameToPlay, "app_flow/", "select_a_game_to_play"},
    {PackEffectNames::AppTapAHouseAndSeeWhatsInside, "app_flow/",
     "tap_a_house_and_see_whats_inside"},
    {PackEffectNames::AppTapOnAHouse, "app_flow/", "tap_on_a_house"},
    {PackEffectNames::AppTapOnAnAnimal, "app_flow/", "tap_on_an_animal"},
    {PackEffectNames::AppTapOnAnimalBabies, "app_flow/", "tap_on_animal_babies"},
    {PackEffectNames::AppTapOnAnimalsToSeeMore, "app_flow/", "tap_on_animals_to_see_more"},
    {PackEffectNames::AppTapOnBirdsToSeeMore, "app_flow/", "tap_on_birds_to_see_more"},
    {PackEffectNames::AppTapTheHouseToPlayTheGame, "app_flow/", "tap_the_house_to_play_the_game"},
    {PackEffectNames::FindCanYouFind, "puzzle_house/find_game/", "can_you_find"},
    {PackEffectNames::FindHelpMeToFind, "puzzle_house/find_game/", "help_me_to_find"},
    {PackEffectNames::FindTapOn, "puzzle_house/find_game/", "tap_on"},
    {PackEffectNames::FindWhichOneIs, "puzzle_house/find_game/", "which_one_is"},
    {PackEffectNames::FindRecognizeAnimalFromPicture, "puzzle_house/find_game/",
     "recognize_animal_from_picture"},
    {PackEffectNames::IdentifyLetsPlayTheNextLevel, "puzzle_house/indentify_game/",
     "lets_play_the_next_level"},
    {PackEffectNames::IdentifyTheSoundIsOf, "puzzle_house/indentify_game/", "the_sound_is_of"},
    {PackEffectNames::IdentifyThisSoundIsOf, "puzzle_house/indentify_game/", "this_sound_is_of"},
    {PackEffectNames::IdentifyTryTheNextLevel, "puzzle_house/indentify_game/",
     "try_the_next_level"},
    {PackEffectNames::IdentifyIdentifyAnimalsBySound, "puzzle_house/indentify_game/",
     "identify_animals_by_sound"},
    {PackEffectNames::FunAnimalFun, "puzzle_house/animal_fun/", "animal_fun"},
    {PackEffectNames::FunDragMe, "puzzle_house/animal_fun/", "drag_me"},
    {PackEffectNames::FunDragMeDown, "puzzle_house/animal_fun/", "drag_me_down"},
    {PackEffectNames::FunFunnyAnimals, "puzzle_house/animal_fun/", "funny_animals"},
    {PackEffectNames::FunLetsHaveFunWithAnimals, "puzzle_house/animal_fun/",
     "lets_have_fun_with_animals"},
    {PackEffectNames::FunPullMeUp, "puzzle_house/animal_fun/", "pull_me_up"},
    {PackEffectNames::FunSwipeDown, "puzzle_house/animal_fun/", "swipe_down"},
    {PackEffectNames::FunSwipeLeft, "puzzle_house/animal_fun/", "swipe_left"},
    {PackEffectNames::FunSwipeRight, "puzzle_house/animal_fun/", "swipe_right"},
    {PackEffectNames::FunSwipeTop, "puzzle_house/animal_fun/", "swipe_top"},
    {PackEffectNames::FunTapCenter, "puzzle_house/animal_fun/", "tap_center"},
    {PackEffectNames::FunTapMe, "puzzle_house/animal_fun/", "tap_me"},
    {PackEffectNames::JigsawArrangeThePiecesToSeeTheAnimal, "puzzle_house/jigsaw/",
     "arrange_the_pieces_to_see_the_animal"},
    {PackEffectNames::JigsawJigsawPuzzle, "puzzle_house/jigsaw/", "jigsaw_puzzle"},
    {PackEffectNames::JigsawJoinThePieces, "puzzle_house/jigsaw/", "join_the_pieces"},
    {PackEffectNames::JigsawLetsSolveTheJigsaw, "puzzle_house/jigsaw/", "lets_solve_the_jigsaw"},
    {PackEffectNames::SoundboardSoundboard, "puzzle_house/soundboard/", "soundboard"},
    {PackEffectNames::SoundboardTapTheAnimalToHearItsSound, "puzzle_house/soundboard/",
     "tap_the_animal_to_hear_its_sound"},
    {PackEffectNames::NegativeGiveItAnotherTry, "appreciation_negative/", "give_it_another_try"},
    {PackEffectNames::NegativeLookAgain, "appreciation_negative/", "look_again"},
    {PackEffectNames::NegativeNo, "appreciation_negative/", "no"},
    {PackEffectNames::NegativeNotThisOne, "appreciation_negative/", "not_this_one"},
    {PackEffectNames::NegativeOhNo, "appreciation_negative/", "oh_no"},
    {PackEffectNames::NegativeOhOh, "appreciation_negative/", "oh_oh"},
    {PackEffectNames::NegativeOops, "appreciation_negative/", "oops"},
    {PackEffectNames::NegativeSorry, "appreciation_negative/", "sorry"},
    {PackEffectNames::NegativeThinkAgain, "appreciation_negative/", "think_again"},
    {PackEffectNames::NegativeTryAgain, "appreciation_negative/", "try_again"},
    {PackEffectNames::PositiveGood, "appreciation_positive/", "good"},
    {PackEffectNames::PositiveGoodThinking, "appreciation_positive/", "good_thinking"},
    {PackEffectNames::PositiveGoodWork, "appreciation_positive/", "good_work"},
    {PackEffectNames::PositiveGreatGoing, "appreciation_positive/", "great_going"},
    {PackEffectNames::PositiveImpressive, "appreciation_positive/", "impressive"},
    {PackEffectNames::PositiveNiceWork, "appreciation_positive/", "nice_work"},
    {PackEffectNames::PositiveOhYeah, "appreciation_positive/", "oh_yeah"},
    {PackEffectNames::PositivePerfect, "appreciation_positive/", "perfect"},
    {PackEffectNames::PositiveRightOn, "appreciation_positive/", "right_on"},
    {PackEffectNames::PositiveSuperb, "appreciation_positive/", "superb"},
    {PackEffectNames::PositiveSweet, "appreciation_positive/", "sweet"},
    {PackEffectNames::PositiveThatsRight, "appreciation_positive/", "thats_right"},
    {PackEffectNames::PositiveVeryGood, "appreciation_positive/", "very_good"},
    {PackEffectNames::PositiveWayToGo, "appreciation_positive/", "way_to_go"},
    {PackEffectNames::PositiveWellDone, "appreciation_positive/", "well_done"},
    {PackEffectNames::PositiveYouAreSmart, "appreciation_positive/", "you_are_smart"},
    {PackEffectNames::PositiveYouDidIt, "appreciation_positive/", "you_did_it"},
    {PackEffectNames::PositiveYoureGood, "appreciation_positive/", "youre_good"},
    {PackEffectNames::GroupNameFavorites, "animals/group_names/", "favorites"},
};
// As above, only the row count is checked. Each row becomes one map entry per sound pack, so with
// 13 packs for 13 languages the 65 rows would give 65 * 13 = 845 paths.
static_assert(std::size(kPackEffects) == 65, "every PackEffectNames value is registered once");

// Written without its suffix, like the stems in the tables; existingOrError appends kSoundSuffix.
constexpr const char* kBgMusicStem = "sound/track/bg_music";

// Compares whole strings, so a path matches only in the exact form in which it was listed. A
// resolved full path would not match a relative one.
bool contains(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// Lives outside the class instance so that a source can be registered while no SoundManager
// exists. It also outlasts releaseShared(), so the next instance is filled from the same source.
SoundManager::AnimalSoundSource& animalSoundSource() {
    static SoundManager::AnimalSoundSource source;
    return source;
}

}  // namespace

// Held by the service registry like the settings; the lambda is how the registry builds the
// instance when one is needed.
std::shared_ptr<SoundManager> SoundManager::shared() {
    return engine::ServiceRegistry::obtain<SoundManager>(
        [] { return std::make_shared<SoundManager>(); });
}

// Code that still holds the shared_ptr keeps the old instance alive, with its own sequence list
// and minigame depth. Lines already queued in sequences ask shared() afresh and do not use the old
// instance.
void SoundManager::releaseShared() { engine::ServiceRegistry::release<SoundManager>(); }

// Takes effect at the next construction only: the constructor reads the source once, and an
// existing instance keeps the lists it has.
void SoundManager::setAnimalSoundSource(AnimalSoundSource source) {
    animalSoundSource() = std::move(source);
}

// Fixes every path for the life of the instance. Packs are entered for all languages at once,
// which is why a change of language needs no rebuild.
SoundManager::SoundManager() {
    for (const auto& [name, stem] : kEffects) addEffect(name, stem);
    for (const auto& [name, folder, stem] : kPackEffects) addPackEffect(name, folder, stem);
    addMusicTrack(MusicTrackNames::BgMusic, kBgMusicStem);

    // Without a source the three lists stay empty, so no path is exempt from the pronounce-words
    // switch. The source runs while the manager is still being built and therefore cannot rely on
    // it.
    if (const AnimalSoundSource& source = animalSoundSource()) {
        AnimalSounds sounds = source();
        _animalVoices = std::move(sounds.voices);
        _animalNames = std::move(sounds.names);
        _groupNames = std::move(sounds.groupNames);
    }
}

// Running sequences belong to their nodes from here on; only our hold goes.
SoundManager::~SoundManager() = default;

// Looks for the file once, at registration, and stores the error sound's path in place of a
// missing one. A file that appears later is not picked up until a new instance is built.
std::string SoundManager::existingOrError(const std::string& stem) {
    std::string path = stem + kSoundSuffix;
    return engine::FileUtils::getInstance()->isFileExist(path) ? path : kErrorSound;
}

// Assigns through operator[], so registering a name again replaces its path.
void SoundManager::addEffect(EffectNames name, const std::string& stem) {
    _effects[name] = existingOrError(stem);
}

void SoundManager::addMusicTrack(MusicTrackNames name, const std::string& stem) {
    _tracks[name] = existingOrError(stem);
}

// Joins the pack's folder, the folder inside it, the stem and the pack's code. For a pack with
// code "en", the row "app_flow/", "tap_on_a_house" ends in app_flow/tap_on_a_house_en plus the
// suffix. Existence is not checked here, unlike for effects and tracks, so the entry holds even
// while the pack is absent.
void SoundManager::addPackEffect(PackEffectNames name, const std::string& folder,
                                 const std::string& stem) {
    for (const SoundPack& pack : getSoundPacks())
        _packEffects[{pack.language, name}] =
            engine::concat(pack.folder, folder, stem, "_", pack.code, kSoundSuffix);
}

// Collects the paths of one language's spoken lines from two differently shaped stores: the map,
// whose key carries the language, and the flat name lists, where the position gives it. Animal
// voices are not included, as they are not looked at here.
std::vector<std::string> SoundManager::getPackLines(LanguageType language) const {
    std::vector<std::string> lines;
    for (const auto& [key, path] : _packEffects)
        if (key.first == language) lines.push_back(path);
    // The names are laid out language by language in the supported order.
    const std::vector<LanguageType> languages = SettingsManager::getSupportedLanguages();
    // The language's offset inside each block of names. It equals languages.size() when the
    // language is not supported, and the loop condition below then adds no names.
    const size_t at =
        size_t(std::find(languages.begin(), languages.end(), language) - languages.begin());
    // Steps through each list one block at a time. With thirteen languages and German at offset 1,
    // the entries read are 1, 14, 27 and so on while they lie inside the list. This holds only
    // while the source keeps one slot per language, leaving an empty string where a name has no
    // recording; dropping a slot would shift all later names to the wrong language.
    for (const std::vector<std::string>* names : {&_animalNames, &_groupNames})
        for (size_t i = at; at < languages.size() && i < names->size(); i += languages.size())
            if (!(*names)[i].empty()) lines.push_back((*names)[i]);
    // std::unique removes only neighbouring duplicates, so the sort has to come first. The result
    // is in path order, not in registration order.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// Falls back in two steps for a name that has no entry: first the registered error effect, then
// the constant path. The caller thus gets a path in every case and needs no check of its own.
std::string SoundManager::getEffectFileName(EffectNames name) const {
    auto it = _effects.find(name);
    if (it != _effects.end()) return it->second;
    auto error = _effects.find(EffectNames::MiscError);
    return error != _effects.end() ? error->second : kErrorSound;
}

// An unregistered track resolves to the error effect's path, through the same fallback as the
// effects.
std::string SoundManager::getTrackFileName(MusicTrackNames name) const {
    auto it = _tracks.find(name);
    return it != _tracks.end() ? it->second : getEffectFileName(EffectNames::MiscError);
}

// Reads the language at each call, so the first line asked for after setLanguage() already comes
// from the new pack. A language without a pack has no key in the map and gives the error sound.
std::string SoundManager::getPackEffectFileName(PackEffectNames name) const {
    auto it = _packEffects.find({SettingsManager::shared()->getLanguage(), name});
    return it != _packEffects.end() ? it->second : getEffectFileName(EffectNames::MiscError);
}

// Animal voices are exempt at any time, animal names only while a minigame is running. Group names
// are in neither test, so the switch governs them even there. The path must be the one the tables
// hold, not a resolved one.
bool SoundManager::isNotAffectedByPronounceWordsSettings(const std::string& path) const {
    if (contains(_animalVoices, path)) return true;
    return _minigameDepth > 0 && contains(_animalNames, path);
}

// With the switch off, whatever is not exempt is silent, and that includes the plain effects as
// well as the spoken lines. With it on, the lists are not searched at all.
bool SoundManager::isSilenced(const std::string& path) const {
    return !SettingsManager::shared()->isPronounceWordsEnabled() &&
           !isNotAffectedByPronounceWordsSettings(path);
}

// The common end of all effect playback. The silence test comes before the path is resolved
// because the exempt lists hold unresolved paths. Returns -1 when silenced, otherwise what the
// engine returns.
int SoundManager::playEffect(const std::string& path, bool loop) {
    if (isSilenced(path)) return -1;
    std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    // A line whose pack is not installed is still handed over; nothing plays.
    return engine::AudioEngine::getInstance()->playEffect(fullPath.empty() ? path : fullPath, loop,
                                                          1.0f, 0.0f, 1.0f);
}

int SoundManager::playEffect(EffectNames name, bool loop) {
    return playEffect(getEffectFileName(name), loop);
}

int SoundManager::playPackEffect(PackEffectNames name, bool loop) {
    return playEffect(getPackEffectFileName(name), loop);
}

// The shorter forms fill the unused places with empty lines, which the five-line form drops, so
// the rules for skipping and timing live in one place.
void SoundManager::playSequence(engine::Node* node, const std::string& l1, float d1,
                                const std::string& l2) {
    playSequence(node, l1, d1, l2, 0, "", 0, "", 0, "");
}

void SoundManager::playSequence(engine::Node* node, const std::string& l1, float d1,
                                const std::string& l2, float d2, const std::string& l3) {
    playSequence(node, l1, d1, l2, d2, l3, 0, "", 0, "");
}

void SoundManager::playSequence(engine::Node* node, const std::string& l1, float d1,
                                const std::string& l2, float d2, const std::string& l3, float d3,
                                const std::string& l4) {
    playSequence(node, l1, d1, l2, d2, l3, d3, l4, 0, "");
}

void SoundManager::playSequence(engine::Node* node, const std::string& l1, float d1,
                                const std::string& l2, float d2, const std::string& l3, float d3,
                                const std::string& l4, float d4, const std::string& l5) {
    // Holds a reference to the caller's argument, which is good only until this method returns;
    // anything that runs later needs its own copy.
    struct Step {
        const std::string& line;
        float delay;
        bool always;
    };
    const Step steps[] = {
        {l1, d1, true}, {l2, d2, true}, {l3, d3, false}, {l4, d4, false}, {l5, 0, false}};
    std::vector<engine::FiniteTimeAction*> actions;
    bool pronounce = SettingsManager::shared()->isPronounceWordsEnabled();
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        if (!step.always && step.line.empty()) continue;
        if (!pronounce && !isNotAffectedByPronounceWordsSettings(step.line)) continue;
        // The switch is asked again when the line is due.
        std::string line = step.line;
        // The lambda owns a copy of the text, since the caller's strings may be gone when it runs.
        // It asks shared() instead of capturing this, because the node can keep the sequence
        // running after this instance has been destroyed.
        actions.push_back(
            engine::CallFunc::create([line] { SoundManager::shared()->playEffect(line, false); }));
        // Only the fifth place has no pause after it. A two-line sequence therefore still ends
        // with a delay of 0, which changes nothing that is heard.
        if (i + 1 < std::size(steps)) actions.push_back(engine::DelayTime::create(step.delay));
    }
    // Nothing is left when all lines were dropped, and without a node there is nothing to run the
    // sequence. Neither case changes the list of running sequences.
    if (actions.empty() || !node) return;
    // Has to come before the new sequence is added. That one has no target until runAction() and
    // would be taken for a finished one, leaving stopAllEffects() unable to reach it.
    forgetFinishedSequences();
    engine::Action* sequence = engine::Sequence::create(actions);
    _sequenceActions.emplace_back(sequence);
    node->runAction(sequence);
}

// Called only when a new sequence starts, so finished ones may stay in the list for a while. They
// do no harm there, since stopAndRelease also checks the target.
void SoundManager::forgetFinishedSequences() {
    // A sequence that ended or whose node went away has no target any more.
    std::erase_if(_sequenceActions, [](const engine::RefPtr<engine::Action>& action) {
        return !action->getTarget();
    });
}

// Empties the caller's list before stopping anything, so a sequence added during the loop goes
// into the fresh list and does not disturb the iteration. The local list holds the references,
// which keeps each action alive until its stopAction() has returned.
void SoundManager::stopAndRelease(std::vector<engine::RefPtr<engine::Action>>& actions) {
    std::vector<engine::RefPtr<engine::Action>> stopping;
    stopping.swap(actions);
    for (engine::Action* action : stopping)
        if (engine::Node* target = action->getTarget()) target->stopAction(action);
}

// Stopping the sounds alone would not be enough: a waiting sequence would start its next line
// after its delay. Sequences on all nodes are stopped, not only those of the current screen. Music
// is left as it is.
void SoundManager::stopAllEffects() {
    engine::log("SoundManager: stopAllEffects");
    engine::AudioEngine::getInstance()->stopAllEffects();
    stopAndRelease(_sequenceActions);
}

// Does not consult the pronounce-words switch, so music plays whatever its setting. If the path
// cannot be resolved, the unresolved one is handed to the engine, as for effects.
void SoundManager::playTrack(MusicTrackNames name, bool loop) {
    std::string path = getTrackFileName(name);
    std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    engine::AudioEngine::getInstance()->playMusic(fullPath.empty() ? path : fullPath, loop);
    // Clears an earlier stopTrack(), so that resumeAll() will resume this track after a pause.
    _musicStopped = false;
    // Keeps the path as registered, not the resolved one.
    _lastTrack = path;
}

void SoundManager::stopTrack() {
    engine::log("SoundManager: stopTrack");
    engine::AudioEngine::getInstance()->stopMusic();
    // Remembers that the silence was asked for. Without it, resumeAll() would call resumeMusic()
    // after a pause even though the track had been stopped.
    _musicStopped = true;
}

// Effects are paused in any case, music only when it is playing, so a track stopped earlier keeps
// its flag and stays silent after resumeAll().
void SoundManager::pauseAll() {
    auto* audio = engine::AudioEngine::getInstance();
    audio->pauseAllEffects();
    if (audio->isMusicPlaying()) {
        audio->pauseMusic();
        _musicStopped = false;
    }
}

// The counterpart of pauseAll(). Effects resume without a condition; music depends on the flag:
// play, pause, resume brings it back, while play, stop, pause, resume does not.
void SoundManager::resumeAll() {
    auto* audio = engine::AudioEngine::getInstance();
    audio->resumeAllEffects();
    if (!_musicStopped) audio->resumeMusic();
}

// Gives the engine one list with the pack lines of all languages, not just the current one, and
// the animal voices. Plain effects, animal names and group names are not in it. The path tables
// stay filled, so the sounds can be asked for again by name.
void SoundManager::unloadAllEffects() {
    auto* audio = engine::AudioEngine::getInstance();
    std::vector<std::string> paths;
    paths.reserve(_packEffects.size() + _animalVoices.size());
    for (const auto& [key, path] : _packEffects) paths.push_back(path);
    for (const auto& path : _animalVoices) paths.push_back(path);
    audio->unloadEffects(paths);
}

// A depth rather than a flag, because one minigame scene may start before the previous one ends.
// The depth then goes 1, 2, 1, and animal names stay exempt throughout; a flag cleared by the old
// scene's end would silence them in the new one.
void SoundManager::onMinigameSceneStart() { ++_minigameDepth; }

// Must match one earlier start. The exemption for animal names ends when the depth is back at 0.
void SoundManager::onMinigameSceneEnd() { --_minigameDepth; }

}  // namespace Game
