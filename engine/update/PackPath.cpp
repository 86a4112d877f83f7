#include "engine/update/PackPath.h"

namespace engine {

const char* PackPath::check(std::string_view path, bool directory) {
    if (path.empty()) return "empty name";
    if (path.size() > kMaxLength) return "name too long";
    if (path.front() == '/') return "absolute name";
    if (path.back() == '/') {
        if (!directory) return "name ends with '/'";
        path.remove_suffix(1);
        if (path.empty()) return "empty name";
    }
    for (char c : path) {
        if (c == '\\') return "backslash in name";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "control character in name";
    }
    size_t start = 0;
    bool first = true;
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

std::string PackPath::topLevel(std::string_view path) {
    return std::string(path.substr(0, path.find('/')));
}

}  // namespace engine
