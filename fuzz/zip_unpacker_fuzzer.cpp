// Pack archives as they arrive from a server, unpacked into a scratch folder: the
// unpacker must never write outside it, make a link, or pass its size cap.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/update/ZipUnpacker.h"

namespace fs = std::filesystem;

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "fuzz_zip_unpacker: %s\n", what);
        abort();
    }
}

// Whether the unpacker accepted the archive is not looked at, so a refused one must hold to the
// same limits as a good one.
void checkArchive(const std::string& bytes) {
    // Made once per process and shared by every input. mkdtemp writes the final name over the X's,
    // so it needs the string's own writable buffer.
    static std::string root = [] {
        std::string pattern = (fs::temp_directory_path() / "moxalo-fuzz-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    std::string archive = root + "/a.zip";
    std::string out = root + "/out";
    // Leftovers of the previous input would otherwise count towards this one's total.
    fs::remove_all(out);
    fs::create_directories(out);
    FILE* f = fopen(archive.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    uint64_t cap = engine::ZipUnpacker::capForArchiveSize(bytes.size());
    engine::ZipUnpacker::Result r = engine::ZipUnpacker::unpack(archive, out, cap, nullptr);
    check(r.bytes <= cap, "unpacked past the cap");
    uint64_t total = 0;
    // The walk starts at root, one level above out, so that a file written beside out is seen too.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Comes before the size is added because is_regular_file follows links.
        check(!entry.is_symlink(), "archive made a link");
        std::string path = entry.path().string();
        if (path == archive) continue;
        check(path.rfind(out, 0) == 0, "archive wrote outside its folder");
        if (entry.is_regular_file()) total += entry.file_size();
    }
    check(total <= cap, "files on disk past the cap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkArchive(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
