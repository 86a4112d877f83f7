/*
 * Drives the engine on its recording backend and checks what each request leaves behind: log
 * lines, recorded calls, active effects and music state. The fixture resets the service registry
 * around each test and writes small files, some playable and some not, to a scratch directory.
 * Most tests go through the engine and then look into the recording; one feeds a backend of its
 * own directly.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/ServiceRegistry.h"
#include "support/LogCount.h"
#include "support/ScratchDir.h"
#include "support/SoundFiles.h"

using engine::AudioEngine;
using engine::RecordingAudioBackend;
using enginetest::countLines;
using enginetest::ScratchDir;
using testing_support::LogCapture;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because `audio` is a plain pointer, which would not notice a
        // teardown after it was taken.
        engine::ServiceRegistry::reset();
        audio = AudioEngine::getInstance();
        wav = dir.write("tap.wav", enginetest::makeWav(0.05));
        mp3 = dir.write("call.mp3", enginetest::makeSilentMp3(4));
        // Only the three letters, one byte and twenty zeros, 24 bytes in all: enough for the
        // engine to accept the file as sound although no audio data follows.
        tagged = dir.write("tagged.mp3", "ID3\x04" + std::string(20, '\0'));
        // Plain text under an .mp3 name, so a check of the extension alone would let it through.
        notSound = dir.write("notes.mp3", "these are not sound samples");
        missing = dir.file("missing.mp3");
    }
    void TearDown() override { engine::ServiceRegistry::reset(); }
    // Dereferences without a check, so call it only while the engine has a recording backend.
    RecordingAudioBackend& recording() { return *audio->getRecording(); }

    ScratchDir dir;
    AudioEngine* audio = nullptr;
    std::string wav, mp3, tagged, notSound, missing;
};

}  // namespace

TEST_F(AudioEngineTest, RecordsByDefaultAndWritesOneLinePerCall) {
    ASSERT_NE(audio->getRecording(), nullptr);
    // Capturing starts after SetUp has fetched the engine, so lines logged there cannot upset the
    // exact comparison below.
    LogCapture log;
    int first = audio->playEffect(mp3);
    // After the path come loop, pitch, pan and gain. The first call leaves them at their defaults
    // and its line ends at the id; this one prints them with two decimals.
    int second = audio->playEffect(wav, true, 1.5f, -0.5f, 0.25f);
    audio->stopEffect(first);
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    audio->unloadEffect(mp3);
    audio->playMusic(mp3, true);
    audio->pauseMusic();
    audio->resumeMusic();
    audio->stopMusic();
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    // The ids are spliced in from the returned values, since the test only requires them to be
    // positive and rising, not to start at a certain number.
    const std::vector<std::string> expected = {
        "AudioEngine: playEffect " + mp3 + " id " + std::to_string(first),
        "AudioEngine: playEffect " + wav + " id " + std::to_string(second) +
            " loop pitch 1.50 pan -0.50 gain 0.25",
        "AudioEngine: stopEffect id " + std::to_string(first),
        "AudioEngine: pauseAllEffects",
        "AudioEngine: resumeAllEffects",
        "AudioEngine: stopAllEffects",
        "AudioEngine: unloadEffect " + mp3,
        "AudioEngine: playMusic " + mp3 + " loop",
        "AudioEngine: pauseMusic",
        "AudioEngine: resumeMusic",
        "AudioEngine: stopMusic",
    };
    // Comparing the whole list makes a missing, extra or misplaced line fail. The 11 lines must
    // also match 11 recorded calls.
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(recording().getPlayedEffects(), (std::vector<std::string>{mp3, wav}));
    EXPECT_EQ(recording().getCalls().size(), expected.size());
}

TEST_F(AudioEngineTest, UnplayableFilesPlayNothingAndAreReportedOnce) {
    LogCapture log;
    // An absent file, one with the wrong content and an empty one. Each is tried three times but
    // reported once. Two of the tries are playEffect calls, which gives the 3 * 2 = 6 refused ids
    // counted further down.
    for (const std::string& bad : {missing, notSound, dir.write("empty.mp3", "")}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(audio->playEffect(bad), AudioEngine::kInvalidId);
        EXPECT_EQ(audio->playEffect(bad, true), AudioEngine::kInvalidId);
        EXPECT_FALSE(audio->preloadEffect(bad));
        EXPECT_EQ(countLines(log, "AudioEngine: cannot play " + bad), 1);
    }
    EXPECT_FALSE(audio->playMusic(missing));
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(recording().getActiveEffects().empty());
    EXPECT_TRUE(recording().getPlayedEffects().empty());
    // Every call is still on record, marked as refused.
    EXPECT_EQ(countLines(log, "id -1 (not played)"), 6);
    // Files that look like sound play.
    EXPECT_GT(audio->playEffect(tagged), 0);
    EXPECT_GT(audio->playEffect(wav), 0);
}

TEST_F(AudioEngineTest, AnUnloadedFileIsCheckedAgain) {
    // A voice pack installed after a failed play is heard at the next try.
    LogCapture log;
    const std::string late = dir.file("late.mp3");
    EXPECT_EQ(audio->playEffect(late), AudioEngine::kInvalidId);
    dir.write("late.mp3", enginetest::makeSilentMp3(2));
    // No unload is needed after a failure: the earlier refusal must not be remembered against the
    // file.
    EXPECT_GT(audio->playEffect(late), 0) << "the file exists now";
    std::remove(late.c_str());
    audio->unloadEffect(late);
    EXPECT_EQ(audio->playEffect(late), AudioEngine::kInvalidId);
    // A successful play and an unload lie between the two failures, so each is reported, where
    // repeated failures in the test above give a single line.
    EXPECT_EQ(countLines(log, "AudioEngine: cannot play " + late), 2);
}

TEST_F(AudioEngineTest, RecordingFollowsEffectAndMusicState) {
    int a = audio->playEffect(mp3, true);
    int b = audio->playEffect(wav);
    int c = audio->playEffect(mp3);
    // The count also guards the loops below, which would pass without checking anything if no
    // effect were active.
    EXPECT_EQ(recording().getActiveEffects().size(), 3u);
    audio->pauseAllEffects();
    for (auto& [id, effect] : recording().getActiveEffects()) EXPECT_TRUE(effect.paused) << id;
    audio->resumeAllEffects();
    for (auto& [id, effect] : recording().getActiveEffects()) EXPECT_FALSE(effect.paused) << id;
    audio->stopEffect(b);
    audio->stopEffect(b);  // twice: ignored
    // Effects `a` and `c` both play this file and `b` is already stopped, so one unload must empty
    // the list.
    audio->unloadEffect(mp3);
    EXPECT_TRUE(recording().getActiveEffects().empty()) << "unloading stops " << a << " and " << c;

    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(audio->playMusic(mp3, true));
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    // Paused music counts as not playing, so this query alone cannot tell a pause from a stop.
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_FALSE(audio->playMusic(missing, true)) << "a failed start still ends the old music";
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPlaying()) << "nothing to resume";
}

TEST_F(AudioEngineTest, TheRecordingKeepsItsLatestCallsNotEveryOne) {
    // This local hides the fixture's recording() for the rest of the test; the engine's own
    // backend is not involved.
    RecordingAudioBackend recording;
    LogCapture log;  // keeps the lines off the terminal
    // With the final stop, 11 calls more than the upper bound checked below, so a list that never
    // dropped anything would fail.
    const size_t calls = 2 * RecordingAudioBackend::kKeptCalls + 10;
    // The volume cycles through 0.00 to 0.99 and so marks each call, which lets the last one be
    // recognised by its gain.
    for (size_t i = 0; i < calls; ++i) recording.setEffectsVolume(float(i % 100) / 100);
    recording.stopAllEffects();
    const auto& kept = recording.getCalls();
    EXPECT_GE(kept.size(), RecordingAudioBackend::kKeptCalls);
    EXPECT_LE(kept.size(), 2 * RecordingAudioBackend::kKeptCalls);
    EXPECT_EQ(kept.back().verb, "stopAllEffects");
    // The entry before the stop must be the last volume call, made with i = calls - 1: the oldest
    // calls are dropped, not the newest.
    EXPECT_FLOAT_EQ(kept[kept.size() - 2].gain, float((calls - 1) % 100) / 100);
}

TEST_F(AudioEngineTest, VolumesCarryOverToANewBackend) {
    audio->setEffectsVolume(0.5f);
    audio->setMusicVolume(0.25f);
    RecordingAudioBackend* fresh = audio->useRecording();
    // Nobody set a volume on the new backend, so these two calls come from the engine handing over
    // its values, effects before music.
    ASSERT_EQ(fresh->getCalls().size(), 2u);
    EXPECT_EQ(fresh->getCalls()[0].verb, "setEffectsVolume");
    EXPECT_FLOAT_EQ(fresh->getCalls()[0].gain, 0.5f);
    EXPECT_EQ(fresh->getCalls()[1].verb, "setMusicVolume");
    EXPECT_FLOAT_EQ(fresh->getCalls()[1].gain, 0.25f);
}
