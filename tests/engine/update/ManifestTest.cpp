/*
 * Checks manifest parsing, version order, address resolution, pack path rules and SHA-256 on
 * values in memory, with no server or files. The refusal tests expect a false result and, nearly
 * everywhere, an error text too. Most of them are tables of cases, so a new rule usually needs
 * just a new row, and the failure output names the row.
 */
#include <gtest/gtest.h>

#include "engine/update/Manifest.h"
#include "engine/update/PackPath.h"
#include "engine/update/Sha256.h"

using engine::Manifest;
using engine::PackPath;

namespace {

// The right shape for a SHA-256 in hex, but the hash of no file here: parsing is expected to check
// the form alone.
const std::string kHash(64, 'a');

// Puts raw JSON text in as asset "a" of an otherwise good manifest, so that a refusal comes from
// the asset. The text need not be an object, which lets a test pass a bare string.
std::string withAsset(const std::string& asset) {
    return R"({"version":"1.0.3","packageUrl":"https://h/p/","remoteManifestUrl":"https://h/m",)"
           R"("remoteVersionUrl":"https://h/v","assets":{"a":)" +
           asset + "}}";
}

TEST(Manifest, ReadsEveryFieldAndWritesItBack) {
    Manifest m;
    std::string error;
    ASSERT_TRUE(Manifest::parse(withAsset(R"({"path":"de 1.zip","size":12,"sha256":")" +
                                          std::string(64, 'A') + R"(","compressed":true})"),
                                Manifest::Kind::Full, &m, &error))
        << error;
    EXPECT_EQ(m.getVersion(), "1.0.3");
    EXPECT_EQ(m.getRemoteManifestUrl(), "https://h/m");
    EXPECT_EQ(m.getRemoteVersionUrl(), "https://h/v");
    const auto& a = m.getAssets().at("a");
    EXPECT_EQ(a.size, 12u);
    EXPECT_EQ(a.sha256, kHash);  // normalised to lower case
    EXPECT_TRUE(a.compressed);
    // The path is escaped only when the address is built: the space in "de 1.zip" becomes %20
    // after the package address.
    EXPECT_EQ(m.assetUrl(a), "https://h/p/de%201.zip");

    // The parsed text had no file list, so one is added here to take the round trip as well.
    m.getAssets().at("a").files = {"sound_pack_de/x.mp3"};
    Manifest back;
    ASSERT_TRUE(Manifest::parse(m.toJson(), Manifest::Kind::Full, &back, &error)) << error;
    EXPECT_EQ(back.toJson(), m.toJson());
    // Equal texts alone would not prove this: they would also match if the file list were lost on
    // writing.
    EXPECT_EQ(back.getAssets().at("a").files, m.getAssets().at("a").files);
}

TEST(Manifest, RefusesBadDocuments) {
    // In order: no text, a top level that is no object, an unclosed object, a version that is a
    // number, a version part that is no number, an empty version part, a repeated key, and a hash
    // of two digits.
    const char* bad[] = {
        "",
        "[]",
        "{\"version\":\"1.0\"",
        "{\"version\":1}",
        "{\"version\":\"1.x\"}",
        "{\"version\":\"1..2\"}",
        "{\"version\":\"1\",\"version\":\"2\"}",
        "{\"version\":\"1\",\"assets\":{\"a\":{\"path\":\"a\",\"size\":1,\"sha256\":\"aa\"}}}",
    };
    for (const char* text : bad) {
        Manifest m;
        std::string error;
        EXPECT_FALSE(Manifest::parse(text, Manifest::Kind::Full, &m, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The sizes are negative, fractional, about 93 GiB, and 2^64 - 1, which would turn into -1 if
    // forced into a signed 64-bit integer. The rows after them break the hash, climb out of the
    // folder, use an absolute path, leave out the path, give `compressed` as text, and replace the
    // object by a string.
    const std::string badAssets[] = {
        R"({"path":"a.zip","size":-1,"sha256":")" + kHash + R"("})",
        R"({"path":"a.zip","size":1.5,"sha256":")" + kHash + R"("})",
        R"({"path":"a.zip","size":99999999999,"sha256":")" + kHash + R"("})",
        R"({"path":"a.zip","size":18446744073709551615,"sha256":")" + kHash + R"("})",
        R"({"path":"a.zip","size":1,"sha256":"xyz"})",
        R"({"path":"../a.zip","size":1,"sha256":")" + kHash + R"("})",
        R"({"path":"/etc/a","size":1,"sha256":")" + kHash + R"("})",
        R"({"size":1,"sha256":")" + kHash + R"("})",
        R"({"path":"a.zip","size":1,"sha256":")" + kHash + R"(","compressed":"yes"})",
        R"("a.zip")",
    };
    for (const std::string& asset : badAssets) {
        Manifest m;
        std::string error;
        EXPECT_FALSE(Manifest::parse(withAsset(asset), Manifest::Kind::Full, &m, &error)) << asset;
    }
}

// A parser that recurses without a limit could run out of stack on 5000 open brackets. An
// exception leaving parse() would fail the test too.
TEST(Manifest, DeepNestingIsRefusedNotThrown) {
    Manifest m;
    std::string error;
    std::string deep = "{\"version\":\"1\",\"x\":" + std::string(5000, '[');
    EXPECT_FALSE(Manifest::parse(deep, Manifest::Kind::Full, &m, &error));
    EXPECT_FALSE(error.empty());
}

// Here `assets` has the wrong type on purpose: a VersionOnly parse must not look at it.
TEST(Manifest, VersionFileNeedsNoAssets) {
    Manifest m;
    std::string error;
    EXPECT_TRUE(Manifest::parse(R"({"version":"2.1","assets":"ignored"})",
                                Manifest::Kind::VersionOnly, &m, &error));
    EXPECT_EQ(m.getVersion(), "2.1");
}

// Parts compare as numbers, so 1.2 comes before 1.10 although text order says otherwise, and
// missing parts count as zero, so 1.2 equals 1.2.0. Each pair is also tried swapped. The result
// must be exactly -1, 0 or 1, not just have the right sign.
TEST(Manifest, VersionsCompareAsDottedNumbers) {
    struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.0.3", "1.0.3", 0}, {"1.2", "1.2.0", 0}, {"1.2", "1.10", -1},
        {"2", "1.99.99", 1},   {"0.9", "1.0", -1},  {"1.0.10", "1.0.9", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Manifest::compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(Manifest::compareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(Manifest, RelativeAddressesResolveAgainstTheManifestsOwnAddress) {
    const std::string local = "file:///opt/moxalo/share/assets/assets_manager/local_fr.manifest";
    const std::string web = "https://h.example/packs/fr/remote.manifest?v=2";
    struct {
        // Brace initialisation keeps the strings made from literals below alive as long as the
        // array. Giving this struct a constructor would end that and leave the references
        // dangling.
        const std::string& base;
        const char* reference;
        bool parentSteps;
        const char* resolved;  // nullptr: refused
    } cases[] = {
        {local, "../../voice_packs/fr/", true, "file:///opt/moxalo/share/voice_packs/fr/"},
        {local, "../../voice_packs/fr/remote.manifest", true,
         "file:///opt/moxalo/share/voice_packs/fr/remote.manifest"},
        {local, "./", true, "file:///opt/moxalo/share/assets/assets_manager/"},
        {local, "../../../../..", true, "file:///"},
        {web, "./", false, "https://h.example/packs/fr/"},
        {web, "remote.manifest", false, "https://h.example/packs/fr/remote.manifest"},
        {web, "a/./b/", false, "https://h.example/packs/fr/a/b/"},
        {"https://h.example", "x", false, "https://h.example/x"},
        // Absolute addresses and no address stay as they are.
        {web, "file:///etc/", false, "file:///etc/"},
        {web, "", false, ""},
        // Refused: above the top, out of the folder when that is not allowed, and
        // anything that is not a plain path.
        {local, "../../../../../../etc/", true, nullptr},
        {web, "../de/", false, nullptr},
        {web, "a/../../b", false, nullptr},
        {web, "/etc/passwd", false, nullptr},
        {web, "//other.example/x", false, nullptr},
        {web, "%2e%2e/x", false, nullptr},
        {web, "a b", false, nullptr},
        {web, "a\\b", false, nullptr},
        {web, "?x", false, nullptr},
        {"ftp://h/x", "y", true, nullptr},
        {"", "y", true, nullptr},
    };
    for (const auto& c : cases) {
        // The starting text shows up a success that wrote nothing, above all for the empty
        // reference, whose result must be "".
        std::string out = "unchanged", error;
        bool ok = Manifest::resolveAddress(c.base, c.reference, c.parentSteps, &out, &error);
        if (c.resolved) {
            EXPECT_TRUE(ok) << c.reference << ": " << error;
            EXPECT_EQ(out, c.resolved) << c.reference;
        } else {
            EXPECT_FALSE(ok) << c.reference << " gave " << out;
            EXPECT_FALSE(error.empty()) << c.reference;
        }
    }
}

TEST(Manifest, ResolvingAddressesChangesAllThreeOrNothing) {
    Manifest m;
    std::string error;
    ASSERT_TRUE(Manifest::parse(R"({"version":"1","packageUrl":".","remoteManifestUrl":"r.m",)"
                                R"("remoteVersionUrl":"https://h/v"})",
                                Manifest::Kind::Full, &m, &error));
    // "." gains a closing slash, since a package address is a folder, "r.m" lands beside the
    // manifest, and the absolute address stays as it was.
    ASSERT_TRUE(m.resolveAddresses("file:///p/fr/r.m", false, &error)) << error;
    EXPECT_EQ(m.getPackageUrl(), "file:///p/fr/");
    EXPECT_EQ(m.getRemoteManifestUrl(), "file:///p/fr/r.m");
    EXPECT_EQ(m.getRemoteVersionUrl(), "https://h/v");

    ASSERT_TRUE(Manifest::parse(R"({"version":"1","packageUrl":"./","remoteManifestUrl":"../r"})",
                                Manifest::Kind::Full, &m, &error));
    // "./" would resolve alone, but "../r" may not climb here, so the call fails as a whole: the
    // error names the field at fault and the package address keeps its old text.
    EXPECT_FALSE(m.resolveAddresses("https://h/fr/r.m", false, &error));
    EXPECT_NE(error.find("remoteManifestUrl"), std::string::npos) << error;
    EXPECT_EQ(m.getPackageUrl(), "./");
    // Escaping works on UTF-8 bytes, so "ü" becomes the two escapes %C3%BC, while slashes stay.
    EXPECT_EQ(Manifest::fileAddress("/home/a b/ü"), "file:///home/a%20b/%C3%BC");
}

// check() returns null for a good path and something else for a refused one. Dots are fine inside
// a name, and a name may start with one below a folder, but ".pack/x" is refused because dot names
// at the top belong to the store itself.
TEST(PackPath, AcceptsOnlyPlainRelativeNames) {
    const char* good[] = {"sound_pack_de/a.mp3",    "a",      "x/y/z.ogg",
                          "sound_pack_de/.nomedia", "a..b/c", "sound_pack_hi/\xe0\xa4\x95.mp3"};
    for (const char* p : good) EXPECT_EQ(PackPath::check(p), nullptr) << p;
    // The last three: a cut sequence, an overlong '/', an encoded surrogate.
    const char* bad[] = {"",     "/abs", "../x",  "a/../b",   "a/./b",
                         "a//b", "a\\b", "a/b/",  ".pack/x",  ".",
                         "a/..", "a\nb", "a\xce", "\xc0\xaf", "\xed\xa0\x80"};
    for (const char* p : bad) EXPECT_NE(PackPath::check(p), nullptr) << p;
    // With the second argument true, one closing slash is allowed, as directory names in archives
    // have, but a slash alone is still no name.
    EXPECT_EQ(PackPath::check("dir/", true), nullptr);
    EXPECT_NE(PackPath::check("/", true), nullptr);
    EXPECT_NE(PackPath::check(std::string(PackPath::kMaxLength + 1, 'a')), nullptr);
}

TEST(Sha256, MatchesKnownDigests) {
    EXPECT_EQ(engine::Sha256::hexOfBytes("", 0),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(engine::Sha256::hexOfBytes("abc", 3),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Feeding the same bytes in pieces must give the digest of the whole, as happens when a file
    // is hashed block by block.
    engine::Sha256 pieces;
    pieces.update("a", 1);
    pieces.update("bc", 2);
    EXPECT_EQ(pieces.finishHex(), engine::Sha256::hexOfBytes("abc", 3));
}

}  // namespace
