#pragma once

// The one scrambling rule of the game's data files: every byte XOR-ed with the
// game's key. XOR is its own inverse, so the same call scrambles and unscrambles.
// The content pipeline's scrambler is built from this very file.
void encryptDecrypt(unsigned char* buffer, int length);
