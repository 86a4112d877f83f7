// SHA-256 of downloaded files, through a well-reviewed library (update/Crypto.h)
// rather than our own. Incremental: feed the bytes of a
// transfer as they arrive, or hash a whole file at once.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* data, size_t size);
    // Lower-case hex of the digest of everything fed so far; the object is then spent
    // until reset().
    std::string finishHex();
    void reset();

    static std::string hexOfBytes(const void* data, size_t size);
    // "" when the file cannot be read.
    static std::string hexOfFile(const std::string& path);
    // 64 hex digits of either case.
    static bool isHexDigest(const std::string& text);

private:
    void* _context;  // the library's state, owned
};

}  // namespace engine
