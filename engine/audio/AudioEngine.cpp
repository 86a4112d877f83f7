/*
 * Plays effects and music by name through a replaceable backend. Each play or load call first
 * resolves the name to a full path, then passes it on; failures are logged once per path until the
 * backend changes or the file is unloaded. The constructor installs a recording backend, so the
 * other methods can use _backend without a check. Volumes are kept here as well, so that they
 * outlast a change of backend.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/ServiceRegistry.h"
#include "engine/platform/FileUtils.h"

namespace engine {
AudioEngine* AudioEngine::getInstance() {
    return ServiceRegistry::obtain<AudioEngine>(
               [] { return std::shared_ptr<AudioEngine>(new AudioEngine()); })
        .get();
}

void AudioEngine::destroyInstance() { ServiceRegistry::release<AudioEngine>(); }

AudioEngine::AudioEngine() { useRecording(); }

AudioEngine::~AudioEngine() = default;

// When no device opens, a recorder already in use stays with what it has recorded; any other
// backend is replaced by a new recorder.
bool AudioEngine::useSdlMixer() {
    std::string error;
    auto backend = SdlMixerAudioBackend::open(&error);
    if (!backend) {
        log("AudioEngine: no audio device (%s); sound is recorded, not played", error.c_str());
        if (!getRecording()) useRecording();
        return false;
    }
    setBackend(std::move(backend));
    return true;
}

// The engine owns the returned recorder, and the pointer is valid only until the next change of
// backend.
RecordingAudioBackend* AudioEngine::useRecording() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* recording = backend.get();
    recording->setDisplayName([this](const std::string& path) { return displayName(path); });
    setBackend(std::move(backend));
    return recording;
}

// Silences the old backend before replacing it. Failures already reported are forgotten, since the
// new backend may fare differently with the same files.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (_backend) {
        _backend->stopAllEffects();
        _backend->stopMusic();
    }
    _backend = std::move(backend);
    _reported.clear();
    // A volume of 1 is not passed on, so with both at 1 the new backend gets no volume call.
    if (_effectsVolume != 1.0f) _backend->setEffectsVolume(_effectsVolume);
    if (_musicVolume != 1.0f) _backend->setMusicVolume(_musicVolume);
}

RecordingAudioBackend* AudioEngine::getRecording() const {
    return dynamic_cast<RecordingAudioBackend*>(_backend.get());
}

// Searches afresh on each call and notes the result in _resolved, which unloadEffects reads later.
// An empty path is returned without being noted.
std::string AudioEngine::resolve(const std::string& path) const {
    auto* files = FileUtils::getInstance();
    if (path.empty()) return path;
    if (files->isAbsolutePath(path)) {
        _resolved[path] = path;
        return path;
    }
    std::string full = files->fullPathForFilename(path);
    // A name found nowhere stays as given, so that its failure names it.
    if (full.empty()) full = path;
    _resolved[path] = full;
    return full;
}

std::string AudioEngine::displayName(const std::string& path) const {
    // Log lines name files as the game does: relative to the asset tree or to the
    // writable directory, the same on every machine.
    auto* files = FileUtils::getInstance();
    std::vector<std::string> roots = files->getSearchPaths();
    if (!files->getDefaultResourceRootPath().empty())
        roots.push_back(files->getDefaultResourceRootPath());
    roots.push_back(files->getWritablePath());
    // The longest matching root wins: with roots /game/ and /game/res/, the path /game/res/a.ogg
    // becomes a.ogg. A root as long as the path is passed over, so the name does not end up empty,
    // and a path under no root stays whole.
    size_t strip = 0;
    for (const std::string& root : roots)
        if (root.size() > strip && root.size() < path.size() &&
            path.compare(0, root.size(), root) == 0)
            strip = root.size();
    return path.substr(strip);
}

// Returns false in every case, so callers can join it to a backend call with ||.
bool AudioEngine::reportFailure(const std::string& path, const std::string& error) {
    if (_reported.insert(path).second)
        log("AudioEngine: cannot play %s: %s", displayName(path).c_str(), error.c_str());
    return false;
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                            float gain) {
    std::string full = resolve(path);
    // The number is used up even if the play fails, so the ids that follow do not depend on which
    // files could be played.
    int id = _nextId++;
    std::string error;
    if (!_backend->playEffect(id, full, loop, pitch, pan, gain, &error)) {
        reportFailure(full, error);
        return kInvalidId;
    }
    return id;
}

void AudioEngine::stopEffect(int id) { _backend->stopEffect(id); }
void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }
void AudioEngine::pauseAllEffects() { _backend->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { _backend->resumeAllEffects(); }

bool AudioEngine::preloadEffect(const std::string& path) {
    std::string full = resolve(path);
    std::string error;
    return _backend->preloadEffect(full, &error) || reportFailure(full, error);
}

void AudioEngine::unloadEffect(const std::string& path) {
    std::string full = resolve(path);
    // Has to follow resolve, which has just noted this name again.
    _resolved.erase(path);
    _backend->unloadEffect(full);
    // A file replaced on disk (a newly installed voice pack) may play now.
    _reported.erase(full);
}

// Uses the paths noted by earlier calls and so avoids a file search for each name. A name listed
// twice is no longer noted the second time and takes the other branch.
void AudioEngine::unloadEffects(const std::vector<std::string>& paths) {
    std::vector<std::string> full;
    full.reserve(paths.size());
    for (const std::string& path : paths) {
        auto it = _resolved.find(path);
        if (it != _resolved.end()) {
            // The path is copied before the erase, which destroys the string it came from.
            full.push_back(it->second);
            _resolved.erase(it);
        } else {
            // Never handed to the backend under this name: nothing of it is
            // loaded unless something was loaded by another name.
            full.push_back(_resolved.empty() ? path : resolve(path));
            _resolved.erase(path);
        }
        _reported.erase(full.back());
    }
    _backend->unloadEffects(full);
}

bool AudioEngine::playMusic(const std::string& path, bool loop) {
    std::string full = resolve(path);
    std::string error;
    return _backend->playMusic(full, loop, &error) || reportFailure(full, error);
}

void AudioEngine::stopMusic() { _backend->stopMusic(); }
void AudioEngine::pauseMusic() { _backend->pauseMusic(); }
void AudioEngine::resumeMusic() { _backend->resumeMusic(); }
bool AudioEngine::isMusicPlaying() const { return _backend->isMusicPlaying(); }

void AudioEngine::setEffectsVolume(float volume) {
    // Remembered so that setBackend can apply it to the next backend; the value is passed on as
    // given, without a range check.
    _effectsVolume = volume;
    _backend->setEffectsVolume(volume);
}

void AudioEngine::setMusicVolume(float volume) {
    _musicVolume = volume;
    _backend->setMusicVolume(volume);
}

}  // namespace engine
