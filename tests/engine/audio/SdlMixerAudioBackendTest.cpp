/*
 * Plays generated files through the real mixer backend and follows each effect by the channel its
 * id holds, where -1 means none. The fixture selects SDL's dummy driver before it opens a backend,
 * so each test starts with nothing playing. Two tests do without the fixture: one checks the
 * resampling arithmetic on plain arrays, the other lets the engine fail to open a device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "support/LogCount.h"
#include "support/ScratchDir.h"
#include "support/SoundFiles.h"

using engine::SdlMixerAudioBackend;
using enginetest::ScratchDir;

namespace {

// SDL's dummy driver mixes into nothing, so the real backend runs without a device.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = getenv("SDL_AUDIODRIVER");
        // Must happen before open(), because SDL picks its driver from this variable when audio is
        // initialised.
        if (!driver || strcmp(driver, "dummy") != 0) setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlMixerAudioBackend::open(&error);
        ASSERT_NE(backend, nullptr) << error;
        wav = dir.write("tone.wav", enginetest::makeWav(2.0));
        mp3 = dir.write("silence.mp3", enginetest::makeSilentMp3(200));
    }

    // Declared before `backend` and so destroyed after it: the mixer is closed before the
    // directory object goes.
    ScratchDir dir;
    std::unique_ptr<SdlMixerAudioBackend> backend;
    std::string wav, mp3;
};

}  // namespace

TEST_F(SdlMixerAudioBackendTest, PlaysWavAndMp3AndRefusesWhatItCannotDecode) {
    std::string error;
    // The caller chooses the id here; then come path, loop, pitch, pan and gain.
    EXPECT_TRUE(backend->playEffect(1, wav, false, 1, 0, 1, &error)) << error;
    EXPECT_TRUE(backend->playEffect(2, mp3, true, 1, 0.5f, 0.5f, &error)) << error;
    EXPECT_GE(backend->getChannelOf(1), 0);
    EXPECT_GE(backend->getChannelOf(2), 0);
    EXPECT_NE(backend->getChannelOf(1), backend->getChannelOf(2));

    const std::string garbage = dir.write("garbage.mp3", std::string(3000, 'g'));
    for (const std::string& bad : {garbage, dir.file("missing.mp3")}) {
        // Cleared each time, so that a message left by the previous file cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(backend->playEffect(3, bad, false, 1, 0, 1, &error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(backend->getChannelOf(3), -1);
    }
    EXPECT_FALSE(backend->playMusic(garbage, true, &error));
}

TEST_F(SdlMixerAudioBackendTest, StopsOneOrAllAndUnloadsWhatPlays) {
    std::string error;
    // The effects loop, so none can end by itself: a channel of -1 below can only come from a stop
    // or an unload.
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(backend->playEffect(id, wav, true, 1, 0, 1, &error));
    ASSERT_TRUE(backend->playEffect(4, mp3, true, 1, 0, 1, &error));
    backend->stopEffect(2);
    EXPECT_EQ(backend->getChannelOf(2), -1);
    EXPECT_GE(backend->getChannelOf(1), 0);
    // Ids 1 and 3 still play this file and must both go, while id 4 plays the other one.
    backend->unloadEffect(wav);
    EXPECT_EQ(backend->getChannelOf(1), -1);
    EXPECT_EQ(backend->getChannelOf(3), -1);
    EXPECT_GE(backend->getChannelOf(4), 0) << "another file plays on";
    EXPECT_TRUE(backend->playEffect(5, wav, false, 1, 0, 1, &error)) << "loads again after unload";
    backend->stopAllEffects();
    EXPECT_EQ(backend->getChannelOf(4), -1);
    EXPECT_EQ(backend->getChannelOf(5), -1);
}

TEST_F(SdlMixerAudioBackendTest, MoreEffectsThanChannelsReplaceTheOldest) {
    std::string error;
    // One effect more than there are channels. Each start must succeed, so exactly one earlier
    // effect has to give up its channel.
    const int count = SdlMixerAudioBackend::kChannels + 1;
    for (int id = 1; id <= count; ++id)
        ASSERT_TRUE(backend->playEffect(id, wav, true, 1, 0, 1, &error)) << id;
    EXPECT_GE(backend->getChannelOf(count), 0);
    int stillPlaying = 0;
    for (int id = 1; id <= count; ++id) stillPlaying += backend->getChannelOf(id) >= 0;
    EXPECT_EQ(stillPlaying, SdlMixerAudioBackend::kChannels);
    // A channel reused by a newer effect no longer answers for the old id.
    backend->stopEffect(1);
    // If id 1 still led to the channel it once had, stopping it could have silenced the newest
    // effect.
    EXPECT_GE(backend->getChannelOf(count), 0);
}

TEST_F(SdlMixerAudioBackendTest, MusicPlaysPausesAndStops) {
    std::string error;
    EXPECT_FALSE(backend->isMusicPlaying());
    ASSERT_TRUE(backend->playMusic(mp3, true, &error)) << error;
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->pauseMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
    backend->resumeMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    // Started while the other music still plays: a new start replaces it without a stop in
    // between.
    ASSERT_TRUE(backend->playMusic(wav, false, &error)) << error;
    EXPECT_TRUE(backend->isMusicPlaying());
    backend->stopMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
}

TEST(SdlMixerAudioBackendResample, PitchChangesLengthAndInterpolates) {
    const std::vector<int16_t> stereo = {0, 100, 10, 200, 20, 300, 30, 400};  // 4 frames
    // Arguments are samples, frames, channels and pitch. At pitch 2 the source is read at frames 0
    // and 2, giving (0, 100) and (20, 300): half the length.
    auto up = SdlMixerAudioBackend::resample(stereo.data(), 4, 2, 2.0f);
    EXPECT_EQ(up, (std::vector<int16_t>{0, 100, 20, 300}));
    // At pitch 0.5 the read position moves by half a frame, so 4 frames become 8. Position 0.5
    // lies midway between (0, 100) and (10, 200) and gives (5, 150), each channel on its own.
    // Position 3.5 has no frame after it, so the last one, (30, 400), is repeated.
    auto down = SdlMixerAudioBackend::resample(stereo.data(), 4, 2, 0.5f);
    EXPECT_EQ(down, (std::vector<int16_t>{0, 100, 5, 150, 10, 200, 15, 250, 20, 300, 25, 350, 30,
                                          400, 30, 400}));
    EXPECT_TRUE(SdlMixerAudioBackend::resample(stereo.data(), 0, 2, 1.5f).empty());
}

TEST(AudioEngineDevice, FallsBackToRecordingWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    // An engine left by an earlier test is dropped, so the one fetched next starts afresh under
    // the unusable driver name.
    engine::AudioEngine::destroyInstance();
    auto* audio = engine::AudioEngine::getInstance();
    EXPECT_FALSE(audio->useSdlMixer());
    EXPECT_NE(audio->getRecording(), nullptr);
    EXPECT_EQ(enginetest::countLines(log, "AudioEngine: no audio device"), 1);
    engine::AudioEngine::destroyInstance();
    // The environment belongs to the whole process, so the bogus name must not stay for whatever
    // opens audio next.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
