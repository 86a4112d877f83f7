// Pictures that would cost more memory than there is: a header claiming a huge
// picture is refused before any allocation, and a decode that runs out of memory on
// a worker thread fails that one picture instead of ending the process.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
}

std::string chunk(const std::string& type, const std::string& data) {
    std::string out;
    put32(out, uint32_t(data.size()));
    out += type + data;
    put32(out, crc32(type + data));
    return out;
}

// A PNG of a header, a few bytes of compressed data and an end marker, claiming
// width x height RGBA pixels.
std::vector<uint8_t> headerOnlyPng(uint32_t width, uint32_t height) {
    std::string ihdr;
    put32(ihdr, width);
    put32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    std::string png = "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr) +
                      chunk("IDAT", std::string("\x78\x9c\x63\x00", 4)) + chunk("IEND", "");
    return {png.begin(), png.end()};
}

// The process's address space now, in bytes.
uint64_t addressSpace() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    return pages * uint64_t(sysconf(_SC_PAGESIZE));
}

TEST(ImageLimits, AHeaderClaimingAHugePictureIsRefusedBeforeAnyAllocation) {
    struct Case {
        uint32_t width, height;
        bool refused;
    };
    for (Case c : {Case{20000, 20000, true}, Case{16385, 1, true}, Case{9000, 9000, true},
                   Case{64, 64, false}}) {
        std::vector<uint8_t> png = headerOnlyPng(c.width, c.height);
        ImagePixels image;
        std::string error;
        EXPECT_FALSE(decodeImage(png, image, &error));  // no pixel data in any of them
        std::string claim = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(error.find(claim) != std::string::npos, c.refused) << claim << ": " << error;
        EXPECT_TRUE(image.rgba.empty());
    }
}

TEST(ImageLimits, ADecodeWorkerOutOfMemoryFailsThePictureAndTheProcessGoesOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit and the sanitizer's shadow clash";
#endif
    // A grey 6000 x 6000 picture: small on disk, 144 MB once decoded to RGBA.
    auto dir = std::filesystem::temp_directory_path() / ("moxalo-oom-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "big.png").string(), small = (dir / "small.png").string();
    for (auto [path, side] : {std::pair{big, 6000u}, std::pair{small, 8u}}) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = side;
        image.height = side;
        image.format = PNG_FORMAT_GRAY;
        std::vector<uint8_t> grey(size_t(side) * side, 128);
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, grey.data(), 0, nullptr));
    }

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto child = [&] {
        static std::string said;
        setLogSink([](const std::string& line, void*) { said += line + "\n"; }, nullptr);
        auto* cache = TextureCache::getInstance();
        // The workers start on a small picture, then memory gets short.
        cache->prepareImages({small});
        while (cache->getPreparingCount() > 0) cache->update(nullptr);
        rlimit limit{addressSpace() + (uint64_t(64) << 20), RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
        cache->prepareImages({big});
        while (cache->getPreparingCount() > 0) cache->update(nullptr);
        bool failed = !cache->getTextureForKey(big) && !cache->addImage(big);
        bool told = said.find("out of memory") != std::string::npos;
        std::fprintf(stderr, "%s", said.c_str());
        std::_Exit(failed && told && cache->getTextureForKey(small) ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "big.png \\(out of memory\\)");
    std::filesystem::remove_all(dir);
}

}  // namespace
