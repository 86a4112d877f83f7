// Ed25519 signatures over remote manifests. The content pipeline signs each
// manifest it publishes with the pack signing key and serves the signature next to
// it (the manifest's address + kSuffix) as 128 hex digits; the game holds only the
// 32-byte public key and checks the exact bytes it fetched before trusting any
// address, size or digest in them.
#pragma once

#include <string>

namespace engine {

class ManifestSignature {
public:
    static constexpr const char* kSuffix = ".sig";

    // True when `signatureText` (hex, surrounding white space allowed) is a valid
    // signature of `document` by the key `publicKeyHex` (64 hex digits). Any
    // malformed key or signature is simply not valid.
    static bool verify(const std::string& document, const std::string& signatureText,
                       const std::string& publicKeyHex);
    static bool isPublicKey(const std::string& publicKeyHex);
};

}  // namespace engine
