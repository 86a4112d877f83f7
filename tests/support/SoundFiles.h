// Small sound files made by the tests themselves.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace enginetest {

// A mono 16-bit WAV file holding a 440 Hz tone.
inline std::string makeWav(double seconds, int rate = 22050) {
    const uint32_t frames = uint32_t(seconds * rate);
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        out += char(v & 0xff);
        out += char(v >> 8);
    };
    out += "RIFF";
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        u16(uint16_t(int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    return out;
}

// An MP3 stream of silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, stereo):
// each frame is a valid header followed by zeroed side information and data.
inline std::string makeSilentMp3(int frames) {
    std::string out;
    for (int f = 0; f < frames; ++f) {
        std::string frame(417, '\0');
        frame[0] = char(0xFF);
        frame[1] = char(0xFB);
        frame[2] = char(0x90);
        frame[3] = char(0x00);
        out += frame;
    }
    return out;
}

}  // namespace enginetest
