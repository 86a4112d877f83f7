/*
 * Checks which sounds the sound manager hands to the audio engine, using a recording engine that
 * logs every call. The fixture supplies a scrambled catalogue with one animal, a few sound files
 * and a node to carry timed sequences. The tests cover how names become paths, which sounds the
 * pronunciation switch silences, and how lines and delays follow one another. They end with
 * stopping, pausing and unloading. Sequences need frames to run, so the tests advance time before
 * they look at what was played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/EncryptDecrypt.h"
#include "core/SoundManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"
#include "support/ServicesFixture.h"

using Game::EffectNames;
using Game::PackEffectNames;
using Game::SettingsManager;
using Game::SoundManager;
using testing_support::LogCapture;
using testing_support::ServicesFixture;

namespace {

// The animal's call and its spoken name. Both paths must match the catalogue written in SetUp:
// folder "animals", voice file "roar" and sound file "lion".
constexpr const char* kCall = "sound/effects/animals/animals/voice/roar.mp3";
constexpr const char* kName = "sound/effects/sound_pack_en/animals/animals/lion.mp3";
constexpr const char* kPrompt = "sound/effects/sound_pack_en/app_flow/select_a_game_to_play_en.mp3";
constexpr const char* kPraise = "sound/effects/sound_pack_en/appreciation_positive/good_en.mp3";

class SoundManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        std::string catalogue =
            R"({"animal_gropus": [{"name": "Animal", "folder_name": "animals", "animals": [
            {"name": "Lion", "image_file_name": "lion", "sound_file_name": "lion", "voice_file_name": "roar"}]}]})";
        // The catalogue is expected in scrambled form on disk; written as plain text it would not
        // be readable as a catalogue.
        encryptDecrypt(reinterpret_cast<unsigned char*>(catalogue.data()), int(catalogue.size()));
        writeFile("data/animals_data.json", catalogue);
        // Only these sounds exist. Other effects have no file, and one test relies on that.
        for (const char* sound :
             {kCall, kName, kPrompt, kPraise, "sound/effects/jigsaw/piece_add1.mp3",
              "sound/track/bg_music.mp3"})
            writeSound(sound);
        scene = runScene();
        node = engine::Node::create();
        scene->addChild(node);
    }
    // The relative names of the effects played so far, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        // Cuts off the asset folder and the slash after it, which is the + 1, so that the results
        // compare with the relative names above.
        for (const std::string& path : recording->getPlayedEffects())
            names.push_back(path.substr(assets().size() + 1));
        return names;
    }
    // Turns the expected names into a vector, so a comparison checks the order, the repeats and
    // that nothing else was played.
    std::vector<std::string> only(std::initializer_list<const char*> names) {
        return {names.begin(), names.end()};
    }
    int calls(const std::string& verb) const {
        const auto& all = recording->getCalls();
        return int(
            std::count_if(all.begin(), all.end(), [&](const auto& c) { return c.verb == verb; }));
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

TEST_F(SoundManagerTest, RegistryPathsAndTheirErrorSound) {
    auto sounds = SoundManager::shared();
    EXPECT_EQ(sounds->getEffectFileName(EffectNames::JigsawPieceAdd1),
              "sound/effects/jigsaw/piece_add1.mp3");
    // This effect has no file in the fixture, so the path of the error sound comes back instead.
    EXPECT_EQ(sounds->getEffectFileName(EffectNames::LevelClapping),
              "sound/effects/misc/error.mp3");
    EXPECT_EQ(sounds->getTrackFileName(Game::MusicTrackNames::BgMusic), "sound/track/bg_music.mp3");
    EXPECT_EQ(sounds->getPackEffectFileName(PackEffectNames::PositiveGood), kPraise);
    // Pack lines get no such replacement: this file was not written either, yet its own path is
    // returned.
    EXPECT_EQ(sounds->getPackEffectFileName(PackEffectNames::GroupNameFavorites),
              "sound/effects/sound_pack_en/animals/group_names/favorites_en.mp3");
    // French without its pack installed: still the French path.
    SettingsManager::shared()->setLanguage(LanguageType::FRENCH);
    EXPECT_EQ(sounds->getPackEffectFileName(PackEffectNames::PositiveGood),
              writable() + "/fr/sound_pack_fr/appreciation_positive/good_fr.mp3");
    EXPECT_EQ(sounds->getPackEffectFileName(PackEffectNames::IdentifyTheSoundIsOf),
              writable() + "/fr/sound_pack_fr/puzzle_house/indentify_game/the_sound_is_of_fr.mp3");
    EXPECT_EQ(sounds->getAnimalVoices(), only({kCall}));
    // One animal gives one name for each of 13 languages, whichever language is current.
    EXPECT_EQ(sounds->getAnimalNames().size(), 13u);
    EXPECT_EQ(sounds->getAnimalNames()[2], kName) << "English is third in the supported order";
}

TEST_F(SoundManagerTest, PronounceWordsOffSilencesAllButCallsAndQuizNames) {
    auto sounds = SoundManager::shared();
    EXPECT_GT(sounds->playPackEffect(PackEffectNames::AppSelectAGameToPlay), 0);
    SettingsManager::shared()->setPronounceWordsEnabled(false);
    // Drops the prompt played above, so that the final list holds only what got through with the
    // switch off.
    recording->clearCalls();
    // A silenced sound answers -1, and a played one a positive id.
    EXPECT_EQ(sounds->playPackEffect(PackEffectNames::AppSelectAGameToPlay), -1);
    EXPECT_EQ(sounds->playEffect(EffectNames::JigsawPieceAdd1), -1);
    EXPECT_EQ(sounds->playEffect(kName), -1) << "a spoken name outside a quiz";
    EXPECT_GT(sounds->playEffect(kCall), 0);
    // From here until the matching end call, spoken animal names count as part of the quiz and are
    // let through. Other spoken lines are not.
    sounds->onMinigameSceneStart();
    EXPECT_GT(sounds->playEffect(kName), 0) << "a spoken name inside a quiz";
    EXPECT_EQ(sounds->playEffect(kPraise), -1) << "praise stays silent in a quiz";
    sounds->onMinigameSceneEnd();
    EXPECT_EQ(sounds->playEffect(kName), -1);
    // Refused sounds never reach the audio engine; they are not just played without volume.
    EXPECT_EQ(played(), only({kCall, kName}));
}

TEST_F(SoundManagerTest, SequencesPlayEachLineAfterTheDelayFromTheLineBefore) {
    auto sounds = SoundManager::shared();
    // Lines and delays alternate; the delay written after a line is the wait before the next one.
    sounds->playSequence(node, kPrompt, 1.5f, kPraise);
    frames(1);
    EXPECT_EQ(played(), only({kPrompt}));
    // One frame and 1.4 s are still short of the 1.5 s delay; the next 0.2 s go past it.
    seconds(1.4f);
    EXPECT_EQ(played(), only({kPrompt}));
    seconds(0.2f);
    EXPECT_EQ(played(), only({kPrompt, kPraise}));

    // With the switch off a silenced line gives neither sound nor delay.
    recording->clearCalls();
    SettingsManager::shared()->setPronounceWordsEnabled(false);
    // The prompt drops out with its 2 s, so the first call plays at 0 s. Its own delay of 1 s
    // remains, while the praise drops out with its delay, so the second call comes at 1 s, not at
    // 2 s.
    sounds->playSequence(node, kPrompt, 2.0f, kCall, 1.0f, kPraise, 1.0f, kCall);
    frames(1);
    EXPECT_EQ(played(), only({kCall})) << "the call comes at once, without the prompt's delay";
    seconds(0.9f);
    EXPECT_EQ(played(), only({kCall}));
    seconds(0.2f);
    EXPECT_EQ(played(), only({kCall, kCall}));
}

TEST_F(SoundManagerTest, ALineSilencedAfterItsSequenceStartedStaysSilent) {
    auto sounds = SoundManager::shared();
    sounds->playSequence(node, kCall, 1.0f, kPrompt);
    frames(1);
    // The prompt was allowed when the sequence was put together. The switch is therefore looked at
    // again when a line's turn comes, not only at the start.
    SettingsManager::shared()->setPronounceWordsEnabled(false);
    seconds(1.5f);
    EXPECT_EQ(played(), only({kCall}));
}

TEST_F(SoundManagerTest, StopAllEffectsEndsRunningSequencesOnly) {
    auto sounds = SoundManager::shared();
    sounds->playSequence(node, kPrompt, 0.1f, kPraise);
    seconds(0.5f);  // finished
    // A long action that has nothing to do with sound; stopping the effects must leave it running,
    // so stopping all actions of the node would be too much.
    node->runAction(engine::DelayTime::create(10));
    sounds->playSequence(node, kCall, 1.0f, kPrompt, 1.0f, kPraise);
    frames(1);
    LogCapture log;
    sounds->stopAllEffects();
    EXPECT_TRUE(log.contains("SoundManager: stopAllEffects"));
    EXPECT_EQ(calls("stopAllEffects"), 1);
    seconds(3);
    // The first two names come from the finished sequence. Of the second one only the call was
    // heard; its two waiting lines never play.
    EXPECT_EQ(played(), only({kPrompt, kPraise, kCall}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the node's other action runs on";
    sounds->stopAllEffects();  // nothing left to stop
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // A sequence dies with its node; stopping afterwards is safe.
    engine::Node* gone = engine::Node::create();
    scene->addChild(gone);
    sounds->playSequence(gone, kCall, 1.0f, kPrompt);
    // The pointer must not be used after this, as the node may no longer exist. Stopping the
    // effects has to cope with a sequence whose node is gone.
    gone->removeFromParent();
    frames(2);
    sounds->stopAllEffects();
}

TEST_F(SoundManagerTest, MusicStopPauseAndResume) {
    auto sounds = SoundManager::shared();
    sounds->playTrack(Game::MusicTrackNames::BgMusic, true);
    EXPECT_EQ(sounds->getLastTrack(), "sound/track/bg_music.mp3");
    sounds->pauseAll();
    EXPECT_TRUE(recording->isMusicPaused());
    sounds->resumeAll();
    EXPECT_FALSE(recording->isMusicPaused());
    EXPECT_TRUE(recording->isMusicPlaying());

    LogCapture log;
    sounds->stopTrack();
    EXPECT_TRUE(log.contains("SoundManager: stopTrack"));
    // Pausing and resuming after a stop must not bring the music back, for instance when the
    // player leaves the game and returns. The resume count therefore stays at 1.
    sounds->pauseAll();
    sounds->resumeAll();
    EXPECT_EQ(calls("resumeMusic"), 1) << "only the resume after the pause";
    EXPECT_FALSE(recording->isMusicPlaying());
    // Starting a track ends the stopped state.
    sounds->playTrack(Game::MusicTrackNames::BgMusic, true);
    EXPECT_FALSE(sounds->isMusicStopped());
}

TEST_F(SoundManagerTest, UnloadDropsEveryPackLineAndCall) {
    auto sounds = SoundManager::shared();
    recording->clearCalls();
    sounds->unloadAllEffects();
    // 65 * 13 + 1 = 846 calls: 65 for each of the 13 languages, plus the call of the one animal.
    // Most of these files were never written, so unloading does not depend on a file being there
    // or on the current language.
    EXPECT_EQ(calls("unloadEffect"), 65 * 13 + 1);
}

}  // namespace
