// The one rule for every relative path that comes from outside and names a place
// inside a pack's storage directory: asset paths of a manifest and the entry names
// of a pack archive. Anything that could step out of the directory, be read
// differently on another system or clash with the store's own bookkeeping is refused.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PackPath {
public:
    // nullptr when `path` is acceptable, otherwise why it is not. A trailing '/'
    // (a directory entry of an archive) is accepted only when `directory` is true.
    static const char* check(std::string_view path, bool directory = false);
    // Well-formed UTF-8 without control characters: names and ids must survive
    // being written to the stored manifest and read back.
    static bool isPlainText(std::string_view text);
    // The first component ("sound_pack_de" of "sound_pack_de/a.mp3").
    static std::string topLevel(std::string_view path);

    static constexpr size_t kMaxLength = 1024;
};

}  // namespace engine
