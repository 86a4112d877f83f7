// The two cryptographic checks of downloaded packs, from a well-reviewed library
// (the system's libcrypto on the desktop, libsodium in the browser): SHA-256,
// incremental, and Ed25519 signature verification.
#pragma once

#include <cstddef>

namespace engine::crypto {

constexpr size_t kSha256Bytes = 32;

// An incremental SHA-256; nullptr only when out of memory.
void* sha256New();
void sha256Free(void* state);
void sha256Reset(void* state);
void sha256Update(void* state, const void* data, size_t size);
// The digest of everything fed since the last reset.
void sha256Final(void* state, unsigned char digest[kSha256Bytes]);

// True when `signature` (64 bytes) is a valid Ed25519 signature of the message by
// `publicKey` (32 bytes).
bool ed25519Verify(const unsigned char* publicKey, const unsigned char* signature,
                   const unsigned char* message, size_t size);

}  // namespace engine::crypto
