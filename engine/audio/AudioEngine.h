// The audio engine: sound effects on channels (each play answers an id) and one
// background music stream.
//
// Until the host installs another backend, sound goes to a RecordingAudioBackend:
// tests and headless runs never need an audio device. The windowed host calls
// useSdlMixer(). A file that does not exist or cannot be decoded plays nothing and
// is reported once in the log ("AudioEngine: cannot play ..."); the game goes on.
//
// Engine thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

class AudioEngine {
public:
    // Answered by playEffect when nothing plays.
    static constexpr int kInvalidId = -1;

    static AudioEngine* getInstance();
    // Stops everything and drops the backend; the next getInstance() starts anew.
    static void destroyInstance();

    // Opens the audio device through SDL_mixer. When there is none, keeps (or
    // installs) the recording backend, logs why, and returns false.
    bool useSdlMixer();
    // Installs a fresh recording backend and answers it (owned by the engine).
    RecordingAudioBackend* useRecording();
    // Takes ownership; stops and drops the backend in use.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }
    // The recording backend in use, or null when sound plays for real.
    RecordingAudioBackend* getRecording() const;

    // `path` is a full path, or a name found through the file search paths. Pitch
    // 1 is the file's own (0.5 .. 2 are honoured), pan -1 left .. 1 right, gain 0..1.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Unloads many files with one log line; names never played or preloaded cost
    // no file lookup.
    void unloadEffects(const std::vector<std::string>& paths);

    // Returns false when the file cannot be played (nothing plays then).
    bool playMusic(const std::string& path, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;

    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }

    ~AudioEngine();

private:
    AudioEngine();
    std::string resolve(const std::string& path) const;
    // How a path appears in log lines.
    std::string displayName(const std::string& path) const;
    // Logs the first failure of each file; false so callers can return it.
    bool reportFailure(const std::string& path, const std::string& error);

    std::unique_ptr<AudioBackend> _backend;
    int _nextId = 1;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
    std::set<std::string> _reported;  // files whose failure was logged already
    // Names resolved so far (given name to full path); an unload forgets its entry.
    mutable std::map<std::string, std::string> _resolved;
};

}  // namespace engine
