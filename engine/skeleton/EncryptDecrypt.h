// The byte scrambling of the game's packaged skeleton files: every byte XOR-ed
// with one key byte. XOR is its own inverse, so the same call scrambles and
// unscrambles. There is no header or checksum; the length never changes.
#pragma once

namespace engine {

// XORs the `length` bytes of `buffer` in place with `key`; a length of 0 or less
// touches nothing.
void encryptDecrypt(unsigned char* buffer, int length, unsigned char key);

}  // namespace engine
