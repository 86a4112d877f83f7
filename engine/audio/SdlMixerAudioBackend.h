// The audio backend of the window: SDL_mixer with 32 effect channels and its one
// music stream. Decoded effects stay cached by path until unloaded; an effect played
// at another pitch is resampled once and cached beside it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the device; on failure returns null with the reason in `error`.
    static std::unique_ptr<SdlMixerAudioBackend> open(std::string* error);
    ~SdlMixerAudioBackend() override;

    const char* getName() const override { return "SDL_mixer"; }

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain,
                    std::string* error) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool preloadEffect(const std::string& path, std::string* error) override;
    void unloadEffect(const std::string& path) override;

    bool playMusic(const std::string& path, bool loop, std::string* error) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    void setEffectsVolume(float volume) override;
    void setMusicVolume(float volume) override;

    // The channel an effect id plays on, or -1 once it has stopped or finished.
    int getChannelOf(int id) const;

    // Interleaved 16-bit frames played back `pitch` times faster (linear
    // interpolation): pitch 2 gives half the frames, an octave up.
    static std::vector<int16_t> resample(const int16_t* samples, size_t frames, int channels,
                                         float pitch);

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* load(const std::string& path, std::string* error);
    Mix_Chunk* pitched(const std::string& path, Mix_Chunk* source, float pitch);
    int freeChannel();

    std::map<std::string, Mix_Chunk*> _chunks;
    // Resampled copies, by path and pitch in thousandths.
    std::map<std::pair<std::string, int>, Mix_Chunk*> _pitchedChunks;
    // Which id each channel plays; a channel is reused only by our own plays, so an
    // id whose channel now holds another id has ended.
    std::vector<int> _channelId = std::vector<int>(kChannels, 0);
    std::vector<float> _channelGain = std::vector<float>(kChannels, 1.0f);
    std::vector<Mix_Chunk*> _channelChunk = std::vector<Mix_Chunk*>(kChannels, nullptr);
    std::map<int, int> _idChannel;
    Mix_Music* _music = nullptr;
    std::string _musicPath;
    float _effectsVolume = 1.0f;
    int _frequency = 44100;
    int _outputChannels = 2;
};

}  // namespace engine
