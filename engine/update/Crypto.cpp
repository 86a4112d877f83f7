/*
 * Implements hashing and signature checks on OpenSSL's EVP interface. The opaque state is an
 * EVP_MD_CTX that belongs to the caller from sha256New to sha256Free. sha256New has already reset
 * it, so feeding can start at once, but after sha256Final a reset must come before the next
 * message.
 */
#include "engine/update/Crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace engine::crypto {
namespace {

EVP_MD_CTX* ctx(void* p) { return static_cast<EVP_MD_CTX*>(p); }

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

void* sha256New() {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context) sha256Reset(context);
    return context;
}
void sha256Free(void* state) { EVP_MD_CTX_free(ctx(state)); }
void sha256Reset(void* state) { EVP_DigestInit_ex(ctx(state), EVP_sha256(), nullptr); }
void sha256Update(void* state, const void* data, size_t size) {
    if (size > 0) EVP_DigestUpdate(ctx(state), data, size);
}
void sha256Final(void* state, unsigned char digest[kSha256Bytes]) {
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx(state), digest, &length);
}

bool ed25519Verify(const unsigned char* publicKey, const unsigned char* signature,
                   const unsigned char* message, size_t size) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey, 32));
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!key || !context) return false;
    // Ed25519 does its own hashing, so the digest argument is null and the whole message goes to
    // EVP_DigestVerify in one call.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // A mismatch gives 0 and an error may give a negative value, so only 1 counts as valid.
    return EVP_DigestVerify(context.get(), signature, 64, message, size) == 1;
}

}  // namespace engine::crypto
