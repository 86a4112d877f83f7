/*
 * Answers sound requests by updating state instead of a device: calls go into a list, active
 * effects into a map by id, and the music into a path and a pause flag. Plays and preloads first
 * have the file's opening bytes checked, and an empty reason text means playable. Requests are
 * recorded before that state changes, so refused plays and stops of unknown ids leave a trace too.
 * Single calls pass through record, which logs and then stores; the bulk unload stores directly.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

std::string RecordingAudioBackend::checkFile(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return "no such file";
    unsigned char head[12] = {};
    size_t n = fread(head, 1, sizeof head, f);
    fclose(f);
    // The length test comes first, so a short file's zero-filled tail is never compared: "WAVE" at
    // offset 8 needs all 12 bytes read.
    auto starts = [&](const char* magic, size_t at = 0) {
        size_t len = strlen(magic);
        return n >= at + len && memcmp(head + at, magic, len) == 0;
    };
    if (starts("ID3")) return "";                                          // MP3 with a tag
    // A frame starts with eleven set bits: FF FB passes since FB & E0 is E0, while FF D8 gives C0
    // and fails.
    if (n >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) return "";  // MPEG frame
    // RIFF is a container for other formats too, so the form type at offset 8 must also match.
    if (starts("RIFF") && starts("WAVE", 8)) return "";
    if (starts("OggS") || starts("fLaC")) return "";
    return n == 0 ? "empty file" : "not a sound file";
}

void RecordingAudioBackend::record(Call call, const std::string& suffix) {
    std::string line = "AudioEngine: " + call.verb;
    if (!call.path.empty()) line += " " + (_displayName ? _displayName(call.path) : call.path);
    line += suffix;
    log("%s", line.c_str());
    // Moving the call comes last because the log line is built from its verb and path.
    keep(std::move(call));
}

void RecordingAudioBackend::keep(Call call) {
    // Trimming in bulk avoids shifting the list on every call: at 16384 entries the oldest 8192
    // go, and the append below makes 8193.
    if (_calls.size() >= 2 * kKeptCalls)
        _calls.erase(_calls.begin(), _calls.begin() + std::ptrdiff_t(_calls.size() - kKeptCalls));
    _calls.push_back(std::move(call));
}

bool RecordingAudioBackend::playEffect(int id, const std::string& path, bool loop, float pitch,
                                       float pan, float gain, std::string* error) {
    std::string problem = checkFile(path);
    // The id -1 marks a refused play, which getPlayedEffects relies on to leave it out.
    Call call("playEffect", path, problem.empty() ? id : -1, loop);
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    char details[96];
    if (problem.empty())
        snprintf(details, sizeof details, " id %d", id);
    else
        snprintf(details, sizeof details, " id -1 (not played)");
    std::string suffix = details;
    if (loop) suffix += " loop";
    // Exact comparison is enough here, as untouched defaults are exactly 1, 0 and 1; they keep the
    // line short.
    if (pitch != 1 || pan != 0 || gain != 1) {
        snprintf(details, sizeof details, " pitch %.2f pan %.2f gain %.2f", pitch, pan, gain);
        suffix += details;
    }
    record(std::move(call), suffix);
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    // A reused id replaces its old entry, and a new effect starts unpaused even after
    // pauseAllEffects.
    _effects[id] = Effect{path, loop, false};
    return true;
}

void RecordingAudioBackend::stopEffect(int id) {
    record(Call("stopEffect", "", id), " id " + std::to_string(id));
    _effects.erase(id);
}

void RecordingAudioBackend::stopAllEffects() {
    record(Call("stopAllEffects"));
    _effects.clear();
}

void RecordingAudioBackend::pauseAllEffects() {
    record(Call("pauseAllEffects"));
    for (auto& [id, effect] : _effects) effect.paused = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    record(Call("resumeAllEffects"));
    for (auto& [id, effect] : _effects) effect.paused = false;
}

bool RecordingAudioBackend::preloadEffect(const std::string& path, std::string* error) {
    std::string problem = checkFile(path);
    // The stored call looks the same either way; only the log suffix, the error text and the
    // result tell of a failure.
    record(Call("preloadEffect", path), problem.empty() ? "" : " (cannot be played)");
    if (!problem.empty() && error) *error = problem;
    return problem.empty();
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record(Call("unloadEffect", path));
    // Several ids may play the same file, so the whole map is searched and each match ends.
    std::erase_if(_effects, [&](const auto& entry) { return entry.second.path == path; });
}

void RecordingAudioBackend::unloadEffects(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Stored through keep, not record, so a long list doesn't write a log line per file.
        keep(Call("unloadEffect", path));
        std::erase_if(_effects, [&](const auto& entry) { return entry.second.path == path; });
    }
    log("AudioEngine: unloadEffects %zu files", paths.size());
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop, std::string* error) {
    std::string problem = checkFile(path);
    Call call("playMusic", path, 0, loop);
    record(std::move(call),
           std::string(loop ? " loop" : "") + (problem.empty() ? "" : " (not played)"));
    // Starting music stops the one before, whether or not the new one plays.
    _musicPath.clear();
    _musicPaused = false;
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    _musicPath = path;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    record(Call("stopMusic"));
    _musicPath.clear();
    _musicPaused = false;
}

void RecordingAudioBackend::pauseMusic() {
    record(Call("pauseMusic"));
    // Without music the flag stays false, so a pause of nothing is not reported as paused.
    if (!_musicPath.empty()) _musicPaused = true;
}

void RecordingAudioBackend::resumeMusic() {
    record(Call("resumeMusic"));
    _musicPaused = false;
}

// The call keeps the exact volume while the log rounds it: 0.333 is logged as 0.33.
void RecordingAudioBackend::recordVolume(const char* verb, float volume) {
    Call call(verb);
    call.gain = volume;
    char text[32];
    snprintf(text, sizeof text, " %.2f", volume);
    record(std::move(call), text);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    recordVolume("setEffectsVolume", volume);
}
void RecordingAudioBackend::setMusicVolume(float volume) { recordVolume("setMusicVolume", volume); }

// Reads only the calls still kept, so plays trimmed by keep or dropped by clearCalls are absent.
std::vector<std::string> RecordingAudioBackend::getPlayedEffects() const {
    std::vector<std::string> played;
    for (const Call& call : _calls)
        if (call.verb == "playEffect" && call.id >= 0) played.push_back(call.path);
    return played;
}

}  // namespace engine
