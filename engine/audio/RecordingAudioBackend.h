// The audio backend of headless runs and tests: plays nothing, writes one log line
// per call ("AudioEngine: playEffect sound/effects/misc/error.mp3 id 3", "AudioEngine:
// stopAllEffects", "AudioEngine: playMusic sound/track/bg_music.mp3 loop", ...) so that
// a script can tell which sound played when, and keeps the calls for tests: the
// last kKeptCalls of them at least, so that hours of headless play do not keep
// every one.
//
// It still refuses what a real device could not play: a missing file, or one that is
// not an MP3, WAV, Ogg or FLAC stream by its first bytes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string verb;  // playEffect, stopEffect, stopAllEffects, pauseAllEffects, ...
        std::string path;  // as given (full path); empty for calls without a file
        int id = 0;        // the effect id; -1 when a play was refused
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;  // gain also carries the volume calls' value

        explicit Call(std::string verb_, std::string path_ = "", int id_ = 0, bool loop_ = false)
            : verb(std::move(verb_)), path(std::move(path_)), id(id_), loop(loop_) {}
    };

    // Each effect the recording holds as playing.
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    const char* getName() const override { return "recording"; }

    bool playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain,
                    std::string* error) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool preloadEffect(const std::string& path, std::string* error) override;
    void unloadEffect(const std::string& path) override;
    // Records one call per file but logs one summary line.
    void unloadEffects(const std::vector<std::string>& paths) override;

    bool playMusic(const std::string& path, bool loop, std::string* error) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !_musicPath.empty() && !_musicPaused; }

    void setEffectsVolume(float volume) override;
    void setMusicVolume(float volume) override;

    static constexpr size_t kKeptCalls = 8192;
    const std::vector<Call>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    // Paths of the effects started, in order (refused plays left out).
    std::vector<std::string> getPlayedEffects() const;
    // Effects started and not stopped since (a one-shot effect counts until stopped:
    // nothing plays, so nothing ends by itself).
    const std::map<int, Effect>& getActiveEffects() const { return _effects; }
    const std::string& getMusicPath() const { return _musicPath; }
    bool isMusicPaused() const { return _musicPaused; }

    // How paths appear in the log; full paths by default. The engine shortens them
    // to names relative to the search paths.
    void setDisplayName(std::function<std::string(const std::string&)> displayName) {
        _displayName = std::move(displayName);
    }

    // Empty when `path` looks playable, else why not.
    static std::string checkFile(const std::string& path);

private:
    void record(Call call, const std::string& suffix = "");
    // Keeps the calls, dropping the older half once there are twice kKeptCalls.
    void keep(Call call);
    void recordVolume(const char* verb, float volume);

    std::vector<Call> _calls;
    std::map<int, Effect> _effects;
    std::string _musicPath;
    bool _musicPaused = false;
    std::function<std::string(const std::string&)> _displayName;
};

}  // namespace engine
