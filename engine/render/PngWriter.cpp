/*
 * Filters and deflates horizontal bands of the image in parallel, then assembles the whole PNG in
 * memory before the file is opened. The bands share no output: each fills its own Strip, and these
 * are read only after the workers are joined. They are then joined in row order, since both the
 * deflate data and the running checksum depend on it. A failed band returns before the path is
 * touched, so an existing file there stays as it was.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/base/Threads.h"

namespace engine {

namespace {
void appendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// The CRC covers the type and the data but not the length, so `from` is taken after the length is
// written.
void appendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    appendBigEndian(out, uint32_t(size));
    size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    appendBigEndian(out, uint32_t(crc32(0, &out[from], uInt(out.size() - from))));
}

struct Strip {
    std::vector<uint8_t> packed;
    uLong adler = 1;
    size_t rawSize = 0;
    bool ok = false;
};

void deflateStrip(const std::vector<uint8_t>& rgba, int width, int firstRow, int endRow, bool last,
                  Strip& strip) {
    size_t stride = size_t(width) * 4;
    std::vector<uint8_t> raw((stride + 1) * size_t(endRow - firstRow));
    uint8_t* out = raw.data();
    for (int row = firstRow; row < endRow; ++row) {
        const uint8_t* in = &rgba[size_t(row) * stride];
        *out++ = 1;  // Sub: each byte less the same byte of the pixel to its left
        for (size_t i = 0; i < 4 && i < stride; ++i) *out++ = in[i];
        for (size_t i = 4; i < stride; ++i) *out++ = uint8_t(in[i] - in[i - 4]);
    }
    strip.rawSize = raw.size();
    strip.adler = adler32(1, raw.data(), uInt(raw.size()));
    z_stream z{};
    // Negative window bits give raw deflate without header or trailer, so the strips can be placed
    // end to end inside one zlib wrapper.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    strip.packed.resize(deflateBound(&z, uLong(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = strip.packed.data();
    z.avail_out = uInt(strip.packed.size());
    int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    // Only the last strip may end the stream; the others must have taken all their input and leave
    // it open for the next.
    strip.ok = last ? status == Z_STREAM_END : status == Z_OK && z.avail_in == 0;
    strip.packed.resize(strip.packed.size() - z.avail_out);
    deflateEnd(&z);
}

}  // namespace

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error) {
    int strips = kWorkerThreads ? int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) : 1;
    // Each strip gets at least 16 rows when there are several: a height of 40 allows two, and
    // below 32 one does it all.
    strips = std::max(1, std::min(strips, height / 16));
    std::vector<Strip> parts(static_cast<size_t>(strips));
    std::vector<std::thread> workers;
    for (int i = 0; i < strips; ++i) {
        // Neighbouring strips share a bound, so no row is lost or doubled: 50 rows in 3 strips
        // give 0-16, 16-33 and 33-50.
        int first = height * i / strips, end = height * (i + 1) / strips;
        bool last = i == strips - 1;
        if (last)
            deflateStrip(rgba, width, first, end, true, parts[size_t(i)]);
        else
            workers.emplace_back([&, first, end, i] {
                deflateStrip(rgba, width, first, end, false, parts[size_t(i)]);
            });
    }
    for (std::thread& worker : workers) worker.join();
    std::vector<uint8_t> idat{0x78, 0x01};  // zlib header: deflate, fastest
    uLong adler = 1;
    for (const Strip& part : parts) {
        if (!part.ok) {
            error = "the encoder failed";
            return false;
        }
        idat.insert(idat.end(), part.packed.begin(), part.packed.end());
        adler = adler32_combine(adler, part.adler, z_off_t(part.rawSize));
    }
    appendBigEndian(idat, uint32_t(adler));

    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, uint32_t(width));
    appendBigEndian(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace
    appendChunk(file, "IHDR", header.data(), header.size());
    appendChunk(file, "IDAT", idat.data(), idat.size());
    appendChunk(file, "IEND", nullptr, 0);
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) {
        error = strerror(errno);
        return false;
    }
    bool written = fwrite(file.data(), 1, file.size(), out) == file.size();
    if (!written) error = strerror(errno);
    // Closing flushes buffered bytes and can fail by itself; an earlier write error is kept.
    if (fclose(out) != 0 && written) {
        error = strerror(errno);
        written = false;
    }
    return written;
}

}  // namespace engine
