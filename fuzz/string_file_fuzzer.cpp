// Fuzz target: the string-file parser of the localisation, and the UTF-8 helpers
// on raw bytes. Whatever the bytes, parsing ends and every stored text is valid
// UTF-8 (a renderer gets nothing it cannot decode).
#include <utf8.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Localized.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zq::localized::StringTable table;
    zq::localized::parseStringData(bytes, table);
    for (const auto& [key, text] : table)
        if (!utf8::is_valid(key.begin(), key.end()) || !utf8::is_valid(text.begin(), text.end()))
            abort();

    std::string raw(bytes);
    zq::localized::isUtf8StringContainsArabicSymbols(raw);
    std::string reversed = zq::localized::getReversedUtf8String(raw);
    if (!utf8::is_valid(reversed.begin(), reversed.end())) abort();
    return 0;
}
