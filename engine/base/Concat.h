// engine::concat(a, b, ...): joins strings, string views, literals and characters
// into one string with a single allocation, where `a + b + c` makes a temporary for
// every `+`. For paths and keys built in loops.
//   std::string path = engine::concat(root, generation, "/", file);
#pragma once

#include <string>
#include <string_view>

namespace engine {

namespace detail {
inline std::string_view piece(std::string_view text) { return text; }
inline std::string_view piece(const char& c) { return std::string_view(&c, 1); }
}  // namespace detail

template <typename... Parts>
std::string concat(const Parts&... parts) {
    std::string out;
    out.reserve((detail::piece(parts).size() + ... + 0));
    (out.append(detail::piece(parts)), ...);
    return out;
}

}  // namespace engine
