/*
 * Decides whether a relative path may name a place inside a pack. check() first looks at the path
 * as a whole, then walks it component by component, and returns the first reason for refusal as a
 * static string the caller must not free. isPlainText() is a strict UTF-8 decoder that check()
 * relies on.
 */
#include "engine/update/PackPath.h"

#include <cstdint>

namespace engine {

const char* PackPath::check(std::string_view path, bool directory) {
    if (path.empty()) return "empty name";
    if (path.size() > kMaxLength) return "name too long";
    if (path.front() == '/') return "absolute name";
    if (path.back() == '/') {
        if (!directory) return "name ends with '/'";
        // The slash is taken off so that the loop below doesn't see an empty last component.
        path.remove_suffix(1);
        if (path.empty()) return "empty name";
    }
    if (path.find('\\') != std::string_view::npos) return "backslash in name";
    if (!isPlainText(path)) return "control character or broken UTF-8 in name";
    size_t start = 0;
    bool first = true;
    // `<=` lets a component that starts right at the end count as empty: "a//" loses one slash
    // above, and the remaining "a/" is refused at start = 2.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty()) return "empty component in name";
        if (part == "." || part == "..") return "'.' or '..' in name";
        // Top-level dot names belong to the store's own bookkeeping.
        if (first && part.front() == '.') return "reserved top-level name";
        first = false;
        start = end + 1;
    }
    return nullptr;
}

bool PackPath::isPlainText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) return false;
            ++i;
            continue;
        }
        // Lead byte: length and the smallest code point it may encode (no overlong forms).
        size_t length = (c & 0xe0) == 0xc0   ? 2
                        : (c & 0xf0) == 0xe0 ? 3
                        : (c & 0xf8) == 0xf0 ? 4
                                             : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. For C3 A9
        // that is 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t point = c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            point = (point << 6) | (next & 0x3f);
        }
        static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 AF would decode to 0x2F, a hidden '/', but is below 0x80 and so refused. Surrogates
        // and values past 0x10ffff are not valid UTF-8 either.
        if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string PackPath::topLevel(std::string_view path) {
    return std::string(path.substr(0, path.find('/')));
}

}  // namespace engine
