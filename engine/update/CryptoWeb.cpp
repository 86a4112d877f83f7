/*
 * Implements the Crypto.h functions on libsodium. The state is a heap-allocated
 * crypto_hash_sha256_state that sha256New initialises and sha256Free must release; after
 * sha256Final it needs a reset before it is fed again.
 */
#include <sodium.h>

#include <new>

#include "engine/update/Crypto.h"

namespace engine::crypto {

void* sha256New() {
    // The nothrow form yields nullptr when memory runs out, which is what the header promises
    // instead of an exception.
    auto* state = new (std::nothrow) crypto_hash_sha256_state;
    if (state) sha256Reset(state);
    return state;
}
void sha256Free(void* state) { delete static_cast<crypto_hash_sha256_state*>(state); }
void sha256Reset(void* state) {
    crypto_hash_sha256_init(static_cast<crypto_hash_sha256_state*>(state));
}
void sha256Update(void* state, const void* data, size_t size) {
    if (size > 0)
        crypto_hash_sha256_update(static_cast<crypto_hash_sha256_state*>(state),
                                  static_cast<const unsigned char*>(data), size);
}
void sha256Final(void* state, unsigned char digest[kSha256Bytes]) {
    crypto_hash_sha256_final(static_cast<crypto_hash_sha256_state*>(state), digest);
}

bool ed25519Verify(const unsigned char* publicKey, const unsigned char* signature,
                   const unsigned char* message, size_t size) {
    // libsodium returns 0 for a valid signature and -1 otherwise.
    return crypto_sign_ed25519_verify_detached(signature, message, size, publicKey) == 0;
}

}  // namespace engine::crypto
