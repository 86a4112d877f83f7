/*
 * Plays sound through SDL_mixer and keeps its own tables beside the library's channels. An
 * effect's file is decoded by load(), passed through pitched(), given a channel by freeChannel()
 * and started there; playEffect() then links id and channel both ways in _idChannel and
 * _channelId. A channel that ends by itself does not update these tables, so getChannelOf() checks
 * both and then asks the mixer. The chunks belong to _chunks and _pitchedChunks; _channelChunk
 * only borrows them, to find the channels to halt before a free.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Maps 0..1 to SDL_mixer's 0..128: 0.5 gives 64, and 1.5 is held to 128.
int toMixVolume(float volume) {
    if (!(volume > 0)) return 0;  // also catches NaN
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_FLAC);
    // Samples are always 16-bit signed: SDL converts for the device, and the pitch
    // resampler relies on it.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
        // The error text is read before the teardown calls, which could replace it. The teardown
        // then undoes the steps already done, in reverse.
        if (error) *error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend);
    Uint16 format = 0;
    // The device may open with another rate or channel count than asked, as the flags allow.
    // pitched() needs the real channel count to split samples into frames.
    Mix_QuerySpec(&backend->_frequency, &format, &backend->_outputChannels);
    Mix_AllocateChannels(kChannels);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops first, since the mixer reads chunk and music memory while anything sounds.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    for (auto& [key, chunk] : _pitchedChunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load leaves no cache entry, so the next call tries the file again.
Mix_Chunk* SdlMixerAudioBackend::load(const std::string& path, std::string* error) {
    auto it = _chunks.find(path);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (error) *error = Mix_GetError();
        return nullptr;
    }
    _chunks[path] = chunk;
    return chunk;
}

// The chunk answered belongs to one of the caches, not to the caller. When resampling yields
// nothing or memory runs out, the source comes back and the effect plays at its own pitch.
Mix_Chunk* SdlMixerAudioBackend::pitched(const std::string& path, Mix_Chunk* source, float pitch) {
    if (!(pitch > 0)) pitch = 1;  // also catches NaN
    pitch = std::clamp(pitch, 0.5f, 2.0f);
    // Rounding to thousandths lets near-equal pitches share a copy: 1.2501 and 1.25 both give key
    // 1250, and 1.0004 gives 1000, which needs no copy.
    int key = int(std::lround(pitch * 1000));
    if (key == 1000) return source;
    auto it = _pitchedChunks.find({path, key});
    if (it != _pitchedChunks.end()) return it->second;

    const int channels = std::max(1, _outputChannels);
    // alen counts bytes and a stereo frame takes 4, so 4000 bytes are 1000 frames. The pitch is
    // taken from the key, so the copy matches the entry it is stored under.
    std::vector<int16_t> samples =
        resample(reinterpret_cast<const int16_t*>(source->abuf),
                 source->alen / (sizeof(int16_t) * channels), channels, key / 1000.0f);
    if (samples.empty()) return source;
    const size_t bytes = samples.size() * sizeof(int16_t);
    auto* out = static_cast<Uint8*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return source;
    }
    memcpy(out, samples.data(), bytes);
    // Mix_FreeChunk releases both with SDL_free because `allocated` is set.
    chunk->allocated = 1;
    chunk->abuf = out;
    chunk->alen = Uint32(bytes);
    chunk->volume = source->volume;
    _pitchedChunks[{path, key}] = chunk;
    return chunk;
}

// Walks the output and reads the input at i * pitch, blending the two nearest frames. Four frames
// at pitch 0.5 become eight; output 3 reads at 1.5, half of frame 1 and half of frame 2.
std::vector<int16_t> SdlMixerAudioBackend::resample(const int16_t* samples, size_t frames,
                                                    int channels, float pitch) {
    if (frames == 0 || channels < 1 || !(pitch > 0)) return {};
    // A higher pitch is a shorter sound, as on a faster tape.
    const size_t outFrames = std::max<size_t>(1, size_t(double(frames) / pitch));
    std::vector<int16_t> out(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        double at = i * double(pitch);
        // Holding both indexes to the last frame keeps reads in range: with four frames at pitch
        // 0.5, output 7 reads at 3.5, where i0 and i1 are both 3.
        size_t i0 = std::min(size_t(at), frames - 1);
        size_t i1 = std::min(i0 + 1, frames - 1);
        double frac = std::min(1.0, at - double(i0));
        for (int c = 0; c < channels; ++c) {
            double v = samples[i0 * channels + c] * (1 - frac) + samples[i1 * channels + c] * frac;
            out[i * channels + c] = int16_t(std::lround(v));
        }
    }
    return out;
}

int SdlMixerAudioBackend::freeChannel() {
    // A paused channel still counts as playing, so pausing does not free it for a new effect.
    for (int ch = 0; ch < kChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    // Every channel busy: the oldest effect gives way to the new one.
    int oldest = Mix_GroupOldest(-1);
    if (oldest < 0) oldest = 0;
    Mix_HaltChannel(oldest);
    return oldest;
}

bool SdlMixerAudioBackend::playEffect(int id, const std::string& path, bool loop, float pitch,
                                      float pan, float gain, std::string* error) {
    Mix_Chunk* chunk = load(path, error);
    if (!chunk) return false;
    chunk = pitched(path, chunk, pitch);
    int ch = freeChannel();
    // The channel's former id has ended; without this erase _idChannel would gather entries of
    // finished effects.
    _idChannel.erase(_channelId[ch]);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        if (error) *error = Mix_GetError();
        _channelId[ch] = 0;
        return false;
    }
    _channelId[ch] = id;
    _channelChunk[ch] = chunk;
    // The plain gain is kept, without the effects volume, so that setEffectsVolume() can multiply
    // it afresh.
    _channelGain[ch] = gain;
    _idChannel[id] = ch;
    Mix_Volume(ch, toMixVolume(gain * _effectsVolume));
    pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan 0 gives 255 for
    // both.
    auto left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(ch, left, right);
    return true;
}

int SdlMixerAudioBackend::getChannelOf(int id) const {
    auto it = _idChannel.find(id);
    if (it == _idChannel.end() || _channelId[it->second] != id) return -1;
    return Mix_Playing(it->second) ? it->second : -1;
}

void SdlMixerAudioBackend::stopEffect(int id) {
    int ch = getChannelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
    _idChannel.erase(id);
}

void SdlMixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    // _channelId keeps its old ids, but getChannelOf() needs an entry in this map first, so they
    // answer -1.
    _idChannel.clear();
}

void SdlMixerAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlMixerAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

bool SdlMixerAudioBackend::preloadEffect(const std::string& path, std::string* error) {
    return load(path, error) != nullptr;
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    // Holds the plain chunk and its pitched copies once they leave the caches, until no channel
    // uses them and they can be freed.
    std::vector<Mix_Chunk*> doomed;
    if (auto it = _chunks.find(path); it != _chunks.end()) {
        doomed.push_back(it->second);
        _chunks.erase(it);
    }
    for (auto it = _pitchedChunks.begin(); it != _pitchedChunks.end();) {
        if (it->first.first == path) {
            doomed.push_back(it->second);
            it = _pitchedChunks.erase(it);
        } else {
            ++it;
        }
    }
    // A chunk must not be freed while a channel still mixes it.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (std::find(doomed.begin(), doomed.end(), _channelChunk[ch]) == doomed.end()) continue;
        Mix_HaltChannel(ch);
        _idChannel.erase(_channelId[ch]);
        _channelId[ch] = 0;
        // A cleared pointer cannot match a later chunk that happens to get the same address.
        _channelChunk[ch] = nullptr;
    }
    for (Mix_Chunk* chunk : doomed) Mix_FreeChunk(chunk);
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop, std::string* error) {
    Mix_HaltMusic();
    // The same file is not loaded again, just restarted. After a failed load _music is null and
    // the path empty, so the next call loads anew.
    if (path != _musicPath || !_music) {
        if (_music) Mix_FreeMusic(_music);
        _musicPath.clear();
        _music = Mix_LoadMUS(path.c_str());
        if (!_music) {
            if (error) *error = Mix_GetError();
            return false;
        }
        _musicPath = path;
    }
    if (Mix_PlayMusic(_music, loop ? -1 : 0) != 0) {
        if (error) *error = Mix_GetError();
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic() { Mix_HaltMusic(); }
void SdlMixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlMixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }
bool SdlMixerAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    for (int ch = 0; ch < kChannels; ++ch)
        Mix_Volume(ch, toMixVolume(_channelGain[ch] * _effectsVolume));
}

void SdlMixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(toMixVolume(volume)); }

}  // namespace engine
