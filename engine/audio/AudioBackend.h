// What the audio engine plays through. Two implementations: SdlMixerAudioBackend
// plays for real in the window; RecordingAudioBackend plays nothing, logs every call
// and keeps a record for headless runs and tests.
//
// The engine hands every call over unchanged, with ids it has chosen itself, so that
// both backends number effects alike. Paths are full paths.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* getName() const = 0;

    // Starts an effect under `id`. Returns false with a reason in `error` when the
    // file does not exist or cannot be decoded; nothing plays then.
    virtual bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                            float gain, std::string* error) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Decodes ahead of the first play; false (with `error`) when it cannot.
    virtual bool preloadEffect(const std::string& path, std::string* error) = 0;
    // Stops what plays the file and forgets its decoded samples.
    virtual void unloadEffect(const std::string& path) = 0;
    // The same for many files at once.
    virtual void unloadEffects(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) unloadEffect(path);
    }

    virtual bool playMusic(const std::string& path, bool loop, std::string* error) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music is started and not paused.
    virtual bool isMusicPlaying() const = 0;

    // 0..1, applied on top of each effect's gain.
    virtual void setEffectsVolume(float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace engine
