/*
 * Wraps an incremental SHA-256 from the crypto library and turns its digest into lower-case hex.
 * Each object owns one library context from construction to destruction, and the static helpers
 * feed a local object and finish it. Code that reuses an object after finishHex() must call
 * reset() first.
 */
#include "engine/update/Sha256.h"

#include <cstdio>
#include <memory>

#include "engine/update/Crypto.h"

namespace engine {

Sha256::Sha256() : _context(crypto::sha256New()) {}

Sha256::~Sha256() { crypto::sha256Free(_context); }

void Sha256::reset() { crypto::sha256Reset(_context); }

void Sha256::update(const void* data, size_t size) { crypto::sha256Update(_context, data, size); }

std::string Sha256::finishHex() {
    unsigned char digest[crypto::kSha256Bytes];
    crypto::sha256Final(_context, digest);
    const size_t length = sizeof digest;
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size_t(length) * 2);
    for (size_t i = 0; i < length; ++i) {
        // The high four bits come first, so byte 0x3f gives "3f" and 32 bytes give 64 digits.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

std::string Sha256::hexOfBytes(const void* data, size_t size) {
    Sha256 hash;
    hash.update(data, size);
    return hash.finishHex();
}

std::string Sha256::hexOfFile(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path.c_str(), "rb"), fclose);
    if (!file) return "";
    Sha256 hash;
    char buffer[64 * 1024];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file.get())) > 0) hash.update(buffer, n);
    // fread() returns 0 at the end and on an error alike; without this test a half-read file would
    // yield a plausible digest.
    if (ferror(file.get())) return "";
    return hash.finishHex();
}

bool Sha256::isHexDigest(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        bool lower = c >= 'a' && c <= 'f';
        bool upper = c >= 'A' && c <= 'F';
        if (!digit && !lower && !upper) return false;
    }
    return true;
}

}  // namespace engine
