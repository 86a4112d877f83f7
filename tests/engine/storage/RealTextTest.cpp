/*
 * Checks the two directions of turning doubles into text. Writing is compared, as text, with
 * std::to_chars over chosen edge values and many pseudo-random ones. Reading is checked against a
 * table of accepted and refused texts, and a last loop joins both by reading back what was
 * written.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/RealText.h"

namespace {

// Uses EXPECT_EQ because ASSERT_EQ returns without a value and would not compile in a function
// that returns a string. to_chars writes no terminating zero, so the string is built from the
// range up to end.
std::string libraryText(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

// The text must be what the C++ library's shortest form gives, so that stores written
// by builds with and without it read the same.
TEST(RealText, WritesTheLibrarysShortestForm) {
    // 9007199254740993 is 2^53 + 1, which no double holds; the value tested is 9007199254740992.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  100.0,
                                  1e20,
                                  1e21,
                                  1e22,
                                  0.1,
                                  0.25,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  123456789.0,
                                  1234567890123456789.0,
                                  0.001,
                                  0.0001,
                                  1e-5,
                                  1e-7,
                                  5e-324,
                                  1.7976931348623157e308,
                                  std::numeric_limits<double>::min(),
                                  9007199254740993.0,
                                  0.30000000000000004,
                                  12.5,
                                  1e16,
                                  1.5e16,
                                  123e-20};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double bits;
        uint64_t word = random();
        // Random bit patterns reach exponents of every size, but also NaN and infinity, which are
        // dropped below.
        std::memcpy(&bits, &word, sizeof bits);
        if (std::isfinite(bits)) values.push_back(bits);
        values.push_back(std::ldexp(double(random() % 1000000), int(random() % 80) - 40));
        // Divided as float and then widened, so 10 / 100 becomes 0.10000000149011612 and needs
        // many digits.
        values.push_back(float(random() % 100000) / 100.0f);
    }
    for (double value : values) ASSERT_EQ(engine::realToText(value), libraryText(value)) << value;
}

// "Whole" means the entire text must be one number: 1.5 is read, but a space before or after it is
// refused.
TEST(RealText, ReadsOnlyWholeNumbers) {
    double out = 42;
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    for (const Case& c : std::vector<Case>{{"1.5", true, 1.5},
                                           {"-0.25", true, -0.25},
                                           {"1e3", true, 1000},
                                           {"5e-324", true, 5e-324},
                                           {"", false, 0},
                                           {" 1", false, 0},
                                           {"+1", false, 0},
                                           {"1 ", false, 0},
                                           {"0x10", false, 0},
                                           {"1e999", false, 0},
                                           {"abc", false, 0},
                                           {"-", false, 0}}) {
        // 42 is no case's value, so finding it afterwards shows that a refused text left the
        // output untouched.
        out = 42;
        EXPECT_EQ(engine::textToReal(c.text, &out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 42) << c.text;
    }
    for (double value : {0.1, 1e300, -7.25e-200, 3.0}) {
        ASSERT_TRUE(engine::textToReal(engine::realToText(value), &out));
        EXPECT_EQ(out, value);
    }
}

}  // namespace
