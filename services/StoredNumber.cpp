/*
 * Converts numbers to text and back for the storage.
 */
#include "services/StoredNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace services {

std::optional<double> readNumber(const KeyValueStorage& storage, const std::string& key) {
    auto text = storage.getValue(key);
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text->c_str(), &end);
    // Text with a tail, as in "12abc", counts as missing, and so do "inf" and "nan".
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

double readNumber(const KeyValueStorage& storage, const std::string& key, double fallback) {
    return readNumber(storage, key).value_or(fallback);
}

void writeNumber(KeyValueStorage& storage, const std::string& key, double value) {
    char text[32];
    // Seventeen significant digits identify every finite double, and the longest result, 24
    // characters, fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    storage.setValue(key, text);
}

}  // namespace services
