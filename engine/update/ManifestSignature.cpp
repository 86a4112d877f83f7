/*
 * Decodes the hex key and signature and passes them with the document's bytes to
 * crypto::ed25519Verify. Both inputs go through fromHex, which enforces their exact length.
 */
#include "engine/update/ManifestSignature.h"

#include <cctype>
#include <memory>
#include <vector>

#include "engine/update/Crypto.h"

namespace engine {

namespace {

// On failure `out` may be partly filled, so callers must use it only when the result is true.
bool fromHex(const std::string& text, size_t bytes, std::vector<unsigned char>* out) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    // Two digits make one byte: a key needs 64 digits and a signature 128. White space between
    // digits is not skipped and fails below.
    if (end - begin != bytes * 2) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out->resize(bytes);
    for (size_t i = 0; i < bytes; ++i) {
        // The high digit comes first: "4f" gives 4 * 16 + 15 = 79.
        int high = digit(text[begin + 2 * i]), low = digit(text[begin + 2 * i + 1]);
        if (high < 0 || low < 0) return false;
        (*out)[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

}  // namespace

bool ManifestSignature::isPublicKey(const std::string& publicKeyHex) {
    std::vector<unsigned char> key;
    return fromHex(publicKeyHex, 32, &key);
}

bool ManifestSignature::verify(const std::string& document, const std::string& signatureText,
                               const std::string& publicKeyHex) {
    std::vector<unsigned char> key, signature;
    // ed25519Verify takes bare pointers and reads 32 and 64 bytes, so both lengths must be settled
    // before the call.
    if (!fromHex(publicKeyHex, 32, &key) || !fromHex(signatureText, 64, &signature)) return false;
    return crypto::ed25519Verify(key.data(), signature.data(),
                                 reinterpret_cast<const unsigned char*>(document.data()),
                                 document.size());
}

}  // namespace engine
