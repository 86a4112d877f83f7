/*
 * Checks the path game data takes from scrambled bytes on disk to typed values. The first test
 * pins down the byte scrambling itself. The fixture tests write damaged or odd documents, read
 * them back as JSON and build an animal catalogue from each result. The last test feeds members of
 * the wrong type to the JSON getters and expects an empty value instead of an exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/EncryptDecrypt.h"
#include "content/JsonGetters.h"
#include "content/JsonReadDocument.h"
#include "support/ServicesFixture.h"

using testing_support::ServicesFixture;

namespace {

// Takes its text by value because the scrambling works in place: the copy is changed and returned,
// so the caller's string stays as it was. The length is passed along, so zero bytes inside the
// text are scrambled too.
std::string scrambled(std::string text) {
    encryptDecrypt(reinterpret_cast<unsigned char*>(text.data()), int(text.size()));
    return text;
}

TEST(EncryptDecryptTest, ByteWiseLengthPreservingAndItsOwnInverse) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    std::string once = scrambled(all);
    ASSERT_EQ(once.size(), all.size());
    // Each comparison adds 0 or 1, so 256 means that no byte value maps to itself.
    int changed = 0;
    for (size_t i = 0; i < all.size(); ++i) changed += once[i] != all[i];
    EXPECT_EQ(changed, 256) << "a non-zero key changes every byte";
    EXPECT_EQ(scrambled(once), all);
    // The same byte scrambles alike wherever it stands.
    EXPECT_EQ(scrambled("aaaa"), std::string(4, scrambled("a")[0]));
    encryptDecrypt(nullptr, 0);  // touches nothing
}

class JsonReadDocumentTest : public ServicesFixture {};

TEST_F(JsonReadDocumentTest, DamagedFilesNeverCrashAndReadAsNullOrWhatCouldBeParsed) {
    // One file content and the test its parsed value must pass. The predicate allows loose
    // expectations where the exact result is not fixed.
    struct Case {
        const char* what;
        std::string bytes;
        std::function<bool(const Json::Value&)> expected;
    };
    auto isNull = [](const Json::Value& v) { return v.isNull(); };
    // Reading undoes the scrambling, so a plain text file turns into other bytes and must not show
    // its member. The truncated case accepts whatever value comes back: there only returning at
    // all matters.
    const Case cases[] = {
        {"zero length", "", isNull},
        {"comments", scrambled("// groups\n{ /* none */ \"animal_gropus\": [] }"),
         [](const Json::Value& v) { return v.isObject() && v["animal_gropus"].isArray(); }},
        {"not scrambled", "{\"animal_gropus\": []}",
         [](const Json::Value& v) { return !v.isObject() || !v.isMember("animal_gropus"); }},
        {"truncated", scrambled("{\"animal_gropus\": [{\"name\": \"Bi"),
         [](const Json::Value&) { return true; }},
        {"nested too deep", scrambled(std::string(100000, '[')), isNull},
        {"a lone number", scrambled("42"),
         [](const Json::Value& v) { return v.isInt() && v.asInt() == 42; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("data/doc.json", c.bytes);
        Json::Value document = Game::jsonReadDocument("data/doc.json");
        EXPECT_TRUE(c.expected(document)) << document.toStyledString();
        // Whatever came out, reading it as a catalogue is safe.
        Game::AnimalsManager catalogue(document);
        // A null or a number such as 42 has no groups to offer, so the catalogue must come out
        // empty.
        if (!document.isObject()) {
            EXPECT_TRUE(catalogue.getGroups().empty());
        }
    }
    EXPECT_TRUE(Game::jsonReadDocument("data/missing.json").isNull());
}

TEST(JsonGettersTest, WrongTypesReadAsTheirEmptyValue) {
    Json::Value object;
    Json::Reader().parse(
        R"({"s": "text", "i": 3, "t": true, "f": false, "zero": 0, "neg": -2, "d": 2.5,
                            "big": 1e20, "arr": [1, 2], "obj": {"x": 1}, "null": null})",
        object);
    using Game::jsonGetBool, Game::jsonGetFloat, Game::jsonGetInt, Game::jsonGetString;
    EXPECT_EQ(jsonGetString(object, "s"), "text");
    // Numbers and booleans are not turned into text: 3 reads as "", not as "3".
    for (const char* key : {"i", "t", "d", "arr", "obj", "null", "absent"})
        EXPECT_EQ(jsonGetString(object, key), "");
    EXPECT_EQ(jsonGetInt(object, "i"), 3);
    EXPECT_EQ(jsonGetInt(object, "neg"), -2);
    EXPECT_EQ(jsonGetInt(object, "t"), 1);
    // A value counts only if it is a whole number that fits an int: 2.5 is not cut to 2, and 1e20,
    // far beyond the int range, gives 0.
    for (const char* key : {"s", "d", "big", "arr", "obj", "absent"})
        EXPECT_EQ(jsonGetInt(object, key), 0) << key;
    // A whole number other than zero is true, negative ones included, while 2.5 and text are
    // false.
    for (const char* key : {"t", "i", "neg"}) EXPECT_TRUE(jsonGetBool(object, key)) << key;
    for (const char* key : {"f", "zero", "s", "arr", "d", "absent"})
        EXPECT_FALSE(jsonGetBool(object, key)) << key;
    EXPECT_FLOAT_EQ(jsonGetFloat(object, "d"), 2.5f);
    EXPECT_FLOAT_EQ(jsonGetFloat(object, "i"), 3.0f);
    EXPECT_FLOAT_EQ(jsonGetFloat(object, "s"), 0.0f);
    EXPECT_EQ(Game::jsonGetArray(object, "arr").size(), 2u);
    EXPECT_TRUE(Game::jsonGetArray(object, "absent").isNull());
    // Members of something that is no object.
    for (const Json::Value& notObject : {object["arr"], object["s"], Json::Value()}) {
        EXPECT_EQ(jsonGetString(notObject, "s"), "");
        // The name "0" must not act as an array index: for [1, 2] the answer is 0, not the first
        // element 1.
        EXPECT_EQ(jsonGetInt(notObject, "0"), 0);
        EXPECT_TRUE(Game::jsonGetArray(notObject, "arr").isNull());
    }
}

}  // namespace
