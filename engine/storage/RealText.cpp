#include "engine/storage/RealText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::string realToText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    // The fewest significant digits that read back exactly.
    char buffer[400];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
        if (std::strtod(buffer, nullptr) == std::fabs(value)) break;
    }
    // buffer is d[.ddd]e±XX: the digits and the decimal exponent.
    const char* e = std::strchr(buffer, 'e');
    std::string digits;
    for (const char* c = buffer; c < e; ++c)
        if (*c != '.') digits += *c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = std::atoi(e + 1);

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char tail[16];  // "e-308" at most; room for any int the compiler can imagine
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;

    std::string fixed;
    int count = int(digits.size());
    if (exponent >= 0) {
        if (count <= exponent + 1) {
            // A whole number: of the texts this long, the exact value is the closest.
            std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
            fixed = buffer;
        } else {
            size_t point = size_t(exponent) + 1;  // digits before the decimal point
            fixed = digits.substr(0, point) + "." + digits.substr(point);
        }
    } else {
        fixed = "0." + std::string(size_t(-exponent) - 1, '0') + digits;
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool textToReal(const std::string& text, double* out) {
    if (text.empty()) return false;
    // strtod takes more than a number's own text: leading blanks, a '+', hex digits.
    char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
    if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '.' || first == 'i' ||
          first == 'I' || first == 'n' || first == 'N'))
        return false;
    if (text.find_first_of("xX") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    // Out of range: too large, or so small that nothing but zero is left (the
    // smallest subnormals are still numbers).
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    *out = value;
    return true;
}

}  // namespace engine
