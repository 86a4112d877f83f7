// Writes RGBA pixels as a PNG file, quickly rather than small: the Sub filter
// and the lowest compression level, with the rows cut into strips deflated on
// several threads (each strip a run of deflate blocks ended by a sync flush,
// joined into one zlib stream with the combined checksum). The encoder's
// defaults cost about five times as much for a file a third smaller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds `height` rows of `width` pixels from the top. False with `error`
// set when the file cannot be written.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error);

}  // namespace engine
