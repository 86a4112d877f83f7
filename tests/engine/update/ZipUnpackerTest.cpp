/*
 * Runs ZipUnpacker::unpack on archives built in memory and checks both the returned result and
 * what is left on disk. Each test owns a TempDir; unpackInto stores the archive there as a.zip and
 * unpacks it into the sibling folder out. Keeping the two apart lets a test read an empty out as
 * proof that a refusal wrote nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/update/ZipUnpacker.h"
#include "support/PackFixture.h"

using engine::ZipUnpacker;
using namespace moxalo_test;

namespace {

ZipUnpacker::Result unpackInto(const TempDir& dir, const std::string& archive,
                               uint64_t cap = 1 << 20) {
    writeFile(dir.path() + "a.zip", archive);
    // Succeeds when out already exists, so a test can place files there first or unpack twice into
    // one directory.
    std::filesystem::create_directories(dir.path() + "out");
    return ZipUnpacker::unpack(dir.path() + "a.zip", dir.path() + "out", cap, nullptr);
}

TEST(ZipUnpacker, UnpacksFilesAndFolders) {
    TempDir dir;
    auto r = unpackInto(dir, makeZip({{"p/", ""}, {"p/a.mp3", "A"}, {"p/q/b.mp3", "BB"}}));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.files, (std::vector<std::string>{"p/a.mp3", "p/q/b.mp3"}));
    EXPECT_EQ(readFile(dir.path() + "out/p/q/b.mp3"), "BB");
    // Folder entries add nothing: 1 byte of "A" plus 2 of "BB" gives 3.
    EXPECT_EQ(r.bytes, 3u);
}

TEST(ZipUnpacker, RefusesHostileArchivesBeforeWritingAnything) {
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
    } cases[] = {
        {"dot dot", {{"p/ok", "x"}, {"p/../../evil", "x"}}},
        {"absolute", {{"p/ok", "x"}, {"/tmp/evil", "x"}}},
        {"backslash", {{"p/ok", "x"}, {"p\\..\\evil", "x"}}},
        {"link", {{"p/ok", "x"}, {"p/link", "/etc/passwd", S_IFLNK | 0777}}},
        {"fifo", {{"p/ok", "x"}, {"p/fifo", "", S_IFIFO | 0644}}},
        {"reserved", {{".pack/x", "x"}}},
        {"no entries", {}},
        {"folders only", {{"p/", ""}, {"p/q/", ""}}},
    };
    // Most cases put the harmless p/ok first, so checking entries one by one while writing would
    // leave it behind and fail the emptiness check.
    for (const Case& c : cases) {
        TempDir dir;
        auto r = unpackInto(dir, makeZip(c.entries));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "out")) << c.name;
    }
}

TEST(ZipUnpacker, CapsTheUnpackedSize) {
    TempDir dir;
    auto r = unpackInto(dir, makeZip({{"p/zeros", std::string(200000, '\0')}}), 100000);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("more than"), std::string::npos) << r.error;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "out/p/zeros"));
    // A 1000-byte archive must be allowed at least 16 times its size.
    EXPECT_GE(ZipUnpacker::capForArchiveSize(1000), 16000u);
}

TEST(ZipUnpacker, CapsTheNumberOfEntries) {
    std::vector<ZipEntry> many;
    // The <= makes one entry more than the cap; the files are empty, so the byte cap cannot be
    // what refuses them.
    for (uint64_t i = 0; i <= ZipUnpacker::kMaxEntries; ++i) {
        many.push_back({"p/" + std::to_string(i), ""});
    }
    TempDir dir;
    auto r = unpackInto(dir, makeZip(many));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("entries"), std::string::npos) << r.error;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "out"));
    many.pop_back();  // exactly at the cap is fine
    TempDir ok;
    EXPECT_TRUE(unpackInto(ok, makeZip(many)).ok);
}

TEST(ZipUnpacker, NeverOverwritesAFileAlreadyThere) {
    TempDir dir;
    writeFile(dir.path() + "out/p/a", "mine");
    auto r = unpackInto(dir, makeZip({{"p/a", "theirs"}}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(readFile(dir.path() + "out/p/a"), "mine");
}

TEST(ZipUnpacker, RefusesGarbageAndTruncatedArchives) {
    TempDir dir;
    EXPECT_FALSE(unpackInto(dir, randomBytes(500, 3)).ok);
    std::string zip = makeZip({{"p/a", randomBytes(5000, 4)}});
    // Random bytes hardly compress, so the cut falls inside the file data and loses the directory
    // at the archive's end.
    EXPECT_FALSE(unpackInto(dir, zip.substr(0, zip.size() / 2)).ok);
}

}  // namespace
