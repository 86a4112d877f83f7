// Game::SoundManager: the one way the game plays sound.
//
// Sections: the registry (effects, voice-pack lines per language, music, the
// animals' calls and spoken names); playback with the pronounce-words switch;
// timed sequences of lines run as actions on a node; music; the quiz depth.
//
// One instance per process, created on the first shared() (which takes the animal
// sounds from the registered source) and kept until the process ends
// (releaseShared() exists for tests). Engine thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EffectNames.h"
#include "core/LanguageType.h"
#include "core/MusicTrackNames.h"
#include "core/PackEffectNames.h"
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}  // namespace engine

namespace Game {

// The catalogue's sounds: every animal's calls, and each animal's spoken name in
// every supported language, in the supported order (empty where it has none).
struct AnimalSounds {
    std::vector<std::string> voices;
    std::vector<std::string> names;
    std::vector<std::string> groupNames;  // each group's spoken name, laid out as `names`
};

class SoundManager {
public:
    // Where a new SoundManager takes the animal sounds from. The catalogue builds
    // on core/, so app/ registers it at start-up; without a source a new
    // SoundManager knows no animal sounds.
    using AnimalSoundSource = std::function<AnimalSounds()>;
    static void setAnimalSoundSource(AnimalSoundSource source);

    static constexpr const char* kErrorSound = "sound/effects/misc/error.mp3";
    static constexpr const char* kSoundSuffix = ".mp3";

    static std::shared_ptr<SoundManager> shared();
    static void releaseShared();

    SoundManager();
    ~SoundManager();

    // Registration: path = stem + ".mp3", or the error sound when that file does
    // not exist. Pack lines are stored for every supported language, untested
    // (packs other than English are installed later).
    void addEffect(EffectNames name, const std::string& stem);
    void addMusicTrack(MusicTrackNames name, const std::string& stem);
    void addPackEffect(PackEffectNames name, const std::string& folder, const std::string& stem);

    std::string getEffectFileName(EffectNames name) const;
    std::string getTrackFileName(MusicTrackNames name) const;
    // The line in the settings store's current language.
    std::string getPackEffectFileName(PackEffectNames name) const;

    // The engine's sound id, or -1 when the pronounce-words switch silences the
    // sound (or nothing could be played).
    int playEffect(const std::string& path, bool loop = false);
    int playEffect(EffectNames name, bool loop = false);
    int playPackEffect(PackEffectNames name, bool loop = false);
    // Animal calls always play; spoken animal names play while a quiz is open.
    bool isNotAffectedByPronounceWordsSettings(const std::string& path) const;

    // Plays line 1, waits delay 1 from its start, plays line 2, and so on, as one
    // action run on `node` (so it ends when the node leaves). Lines 3 to 5 are
    // left out when empty; silenced lines give neither sound nor delay.
    void playSequence(engine::Node* node, const std::string& l1, float d1, const std::string& l2);
    void playSequence(engine::Node* node, const std::string& l1, float d1, const std::string& l2,
                      float d2, const std::string& l3);
    void playSequence(engine::Node* node, const std::string& l1, float d1, const std::string& l2,
                      float d2, const std::string& l3, float d3, const std::string& l4);
    void playSequence(engine::Node* node, const std::string& l1, float d1, const std::string& l2,
                      float d2, const std::string& l3, float d3, const std::string& l4, float d4,
                      const std::string& l5);

    // Stops every effect and every sequence still running.
    void stopAllEffects();
    void playTrack(MusicTrackNames name, bool loop = true);
    void stopTrack();
    void pauseAll();
    void resumeAll();
    // Drops the decoded samples of every voice-pack line and animal call.
    void unloadAllEffects();

    // The find and identify quizzes raise the depth while they are open.
    void onMinigameSceneStart();
    void onMinigameSceneEnd();
    int getMinigameDepth() const { return _minigameDepth; }

    bool isMusicStopped() const { return _musicStopped; }
    const std::string& getLastTrack() const { return _lastTrack; }
    const std::vector<std::string>& getAnimalVoices() const { return _animalVoices; }
    const std::vector<std::string>& getAnimalNames() const { return _animalNames; }
    // Every voice-pack line the game may ask for in `language` (its prompts, the
    // animals' and the groups' names), as full paths; what a downloaded pack must hold.
    std::vector<std::string> getPackLines(LanguageType language) const;

private:
    static std::string existingOrError(const std::string& stem);
    bool isSilenced(const std::string& path) const;
    // Drops the sequences that have finished, so the list does not grow for ever.
    void forgetFinishedSequences();
    static void stopAndRelease(std::vector<engine::RefPtr<engine::Action>>& actions);

    std::map<EffectNames, std::string> _effects;
    std::map<std::pair<LanguageType, PackEffectNames>, std::string> _packEffects;
    std::map<MusicTrackNames, std::string> _tracks;
    bool _musicStopped = false;
    std::string _lastTrack;
    std::vector<engine::RefPtr<engine::Action>> _sequenceActions;
    std::vector<std::string> _animalVoices;
    std::vector<std::string> _animalNames;
    std::vector<std::string> _groupNames;
    int _minigameDepth = 0;
};

}  // namespace Game
