/*
 * XORs a byte buffer in place, leaving a null buffer alone.
 */
#include "engine/skeleton/EncryptDecrypt.h"

namespace engine {

void encryptDecrypt(unsigned char* buffer, int length, unsigned char key) {
    if (!buffer) return;
    for (int i = 0; i < length; ++i) buffer[i] ^= key;
}

}  // namespace engine
