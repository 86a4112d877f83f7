/*
 * XORs each byte in place; a zero length changes nothing.
 */
#include "content/EncryptDecrypt.h"

#include <moxalo/BuildSettings.h>

void encryptDecrypt(unsigned char* buffer, int length) {
    for (int i = 0; i < length; ++i) {
        buffer[i] ^= moxalo::settings::kScrambleKey;
    }
}
