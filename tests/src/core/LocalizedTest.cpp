/*
 * Tests the string tables behind the game's texts, from the parsing of one file to the lookup in
 * the current language. The parser cases run through one parameterized test, each giving a file, a
 * key and the text expected for it. Separate tests cover Arabic detection and the reversal of
 * UTF-8 text. The fixture tests then write small language files and check how a language is laid
 * over the English base, which codes and font folders belong to it, and how long formatted texts
 * are cut.
 */
#include <gtest/gtest.h>
#include <utf8.h>

#include <optional>
#include <string>

#include "core/Localized.h"
#include "support/ServicesFixture.h"

using testing_support::ServicesFixture;
using zq::localized;

namespace {

struct ParseCase {
    const char* what;
    std::string file;
    const char* key;
    std::optional<std::string> text;  // none: the key must be absent
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter.
// Failures then show the short name, not the raw file content, which is broken UTF-8 in some
// cases.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class StringFileParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StringFileParserTest, ReadsEachLineByTheRules) {
    const ParseCase& c = GetParam();
    // Each case starts with an empty table, so an entry can come only from its own file.
    localized::StringTable table;
    localized::parseStringData(c.file, table);
    auto it = table.find(c.key);
    if (c.text) {
        ASSERT_NE(it, table.end()) << c.what;
        EXPECT_EQ(it->second, *c.text) << c.what;
    } else {
        // The message is evaluated only when the check fails, and then the iterator points to a
        // real entry. That is why it may be dereferenced here.
        EXPECT_EQ(it, table.end()) << c.what << ": read as \"" << it->second << "\"";
    }
}

// A line that is skipped leaves no entry at all, not an empty text. \xC3 opens a two-byte
// character, but \x28 cannot continue it, and \xFF occurs nowhere in UTF-8; both spoil only their
// own line. Reversal covers the whole text once it holds an Arabic letter: line breaks and Latin
// letters change place too, so "Hi" ends up as "iH" at the end. The tests are named by index
// because the descriptions contain characters that test names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Lines, StringFileParserTest,
    ::testing::Values(
        ParseCase{"plain entry", "\"Cat\" = \"Kitten\";\n", "Cat", "Kitten"},
        ParseCase{"spaces and tabs around", "  \t\"Cat\"\t=\t \"Kitten\";\t\n", "Cat", "Kitten"},
        ParseCase{"the first '=' splits", "\"Sum\" = \"1+1=2\";\n", "Sum", "1+1=2"},
        ParseCase{"backslash n makes two lines", "\"Two\" = \"one\\ntwo\";\n", "Two", "one\ntwo"},
        ParseCase{"the later line wins", "\"K\" = \"first\";\n\"K\" = \"second\";\n", "K",
                  "second"},
        ParseCase{"a link skips its line", "\"Site\" = \"see https://moxalo.invalid\";\n", "Site",
                  std::nullopt},
        ParseCase{"a block comment skips its line", "/* \"K\" = \"v\"; */\n", "K", std::nullopt},
        ParseCase{"a line comment skips its line", "// \"K\" = \"v\";\n", "K", std::nullopt},
        ParseCase{"no equals sign", "\"K\" \"v\";\n", "K", std::nullopt},
        ParseCase{"Windows line ends", "\"A\" = \"x\";\r\n\"B\" = \"y\";\r\n", "B", "y"},
        ParseCase{"no final line break keeps the last text", "\"A\" = \"x\";\nLast = Word", "Last",
                  "Word"},
        ParseCase{"unquoted key and text", "Plain = text\n", "Plain", "text"},
        ParseCase{"a line that is not UTF-8 is skipped",
                  "\"Bad\" = \"\xC3\x28\";\n\"Good\" = \"ok\";\n", "Bad", std::nullopt},
        ParseCase{"loading goes on after a bad line", "\"Bad\" = \"\xFF\";\n\"Good\" = \"ok\";\n",
                  "Good", "ok"},
        ParseCase{"Arabic is stored reversed", "\"Hello\" = \"\u0645\u0631\u062D\u0628\u0627\";\n",
                  "Hello", "\u0627\u0628\u062D\u0631\u0645"},
        ParseCase{"a Latin word goes with the reversal", "\"Hi\" = \"Hi \u0645\u0631\";\n", "Hi",
                  "\u0631\u0645 iH"},
        ParseCase{"several lines reverse as a whole", "\"L\" = \"\u0645\\n\u0631\";\n", "L",
                  "\u0631\n\u0645"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(StringFileParserEdgeTest, EmptyAndLineBreakOnlyFilesAddNothing) {
    // The table starts with an entry to show that parsing adds to what is there and does not clear
    // it.
    localized::StringTable table{{"kept", "yes"}};
    localized::parseStringData("", table);
    localized::parseStringData("\n", table);
    localized::parseStringData("\n\n\r\n", table);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table["kept"], "yes");
}

TEST(Utf8HelpersTest, ArabicDetectionAndReversalByCodePoint) {
    // The tested range is U+0600 to U+06FF with both ends included; its direct neighbours U+05FF
    // and U+0700 do not count.
    EXPECT_TRUE(localized::isUtf8StringContainsArabicSymbols("abc \u0600"));
    EXPECT_TRUE(localized::isUtf8StringContainsArabicSymbols("\u06FF"));
    EXPECT_FALSE(localized::isUtf8StringContainsArabicSymbols("\u05FF\u0700 Hebrew and Syriac"));
    // The four characters take one, two, three and four bytes. Reversing byte by byte would break
    // all but the first; here each one stays whole and only the order changes.
    EXPECT_EQ(localized::getReversedUtf8String("a\u00E9\u0E01\U0001F418"),
              "\U0001F418\u0E01\u00E9a");
    // Broken bytes never throw: they are no Arabic letter and reverse as U+FFFD.
    EXPECT_TRUE(localized::isUtf8StringContainsArabicSymbols("\xFF\u0627"));
    // \xE0 announces three bytes, but the text ends after two.
    EXPECT_FALSE(localized::isUtf8StringContainsArabicSymbols("\xE0\x80"));
    EXPECT_EQ(localized::getReversedUtf8String("a\xFF"), "\uFFFDa");
}

class LocalizedTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        writeFile("localized/localized_en",
                  "\"Cat\" = \"Cat\";\n\"Dog\" = \"Dog\";\n\"Share\" = \"%s has %d\";\n");
        // French deliberately lacks "Dog" and "Share", and German has no file at all, so the tests
        // can see what happens to missing texts.
        writeFile("localized/localized_fr", "\"Cat\" = \"Chat\";\n");
        writeFile("localized/localized_th", "\"Cat\" = \"\u0E41\u0E21\u0E27\";\n");
    }
};

TEST_F(LocalizedTest, SwitchingOverlaysTheNewFileAndEnglishRestoresEverything) {
    auto strings = localized::shared();
    EXPECT_EQ(strings->getLocString("Cat"), "Cat");
    strings->setLocalization(LanguageType::FRENCH);
    EXPECT_EQ(strings->getLocString("Cat"), "Chat");
    EXPECT_EQ(strings->getLocString("Dog"), "Dog") << "a key the French file lacks keeps its text";
    EXPECT_EQ(strings->getCurrentFontFolder(), "fonts/fr/");
    // Going from French straight to Thai replaces the text as well; English need not be chosen in
    // between.
    strings->setLocalization(LanguageType::THAI);
    EXPECT_EQ(strings->getLocString("Cat"), "\u0E41\u0E21\u0E27");
    // The French and Thai texts must not linger when a file is missing: both the text and the font
    // folder go back to English.
    strings->setLocalization(LanguageType::GERMAN);  // no file: English
    EXPECT_EQ(strings->getLocString("Cat"), "Cat");
    EXPECT_EQ(strings->getCurrentFontFolder(), "fonts/en/");
    // Leaves a French text in place first, so that the return to English has something to undo.
    strings->setLocalization(LanguageType::FRENCH);
    strings->setLocalization(LanguageType::ENGLISH);
    EXPECT_EQ(strings->getLocString("Cat"), "Cat");
    EXPECT_EQ(strings->getLocString("Nobody"), "unknown key");
    // The English lookup gives the same fixed text for an unknown key, but as a C string, hence
    // the comparison by content.
    EXPECT_STREQ(strings->getEnString("Nobody"), "unknown key");
    EXPECT_STREQ(strings->getEnString("Dog"), "Dog");
}

TEST_F(LocalizedTest, StartsInTheDeviceLanguage) {
    // Must come before the first use of the strings, because the starting language is taken from
    // the device at that point.
    engine::Device::setLanguageCode("fr");
    auto strings = localized::shared();
    EXPECT_EQ(strings->getCurrentLanguage(), LanguageType::FRENCH);
    EXPECT_EQ(strings->getLocString("Cat"), "Chat");
    // The English text stays available while another language is shown.
    EXPECT_EQ(strings->getEnString("Cat"), std::string("Cat"));
}

TEST_F(LocalizedTest, WithoutTheEnglishFileEveryKeyIsUnknown) {
    // The file has to go before the strings are first loaded. With no English base, even the
    // formatted lookup returns the fixed text and ignores its arguments.
    std::filesystem::remove(assets() + "/localized/localized_en");
    auto strings = localized::shared();
    EXPECT_EQ(strings->getLocString("Cat"), "unknown key");
    EXPECT_EQ(strings->getLocStringF("Share", "x", 1), "unknown key");
}

TEST_F(LocalizedTest, CodesAndFontFolders) {
    auto strings = localized::shared();
    EXPECT_EQ(strings->typeToLocale(LanguageType::HINDI), "hi");
    EXPECT_EQ(strings->typeToLocale(LanguageType::THAI), "th");
    EXPECT_EQ(strings->typeToLocale(LanguageType::ROMANIAN), "ro");
    // Languages without a code of their own fall back to "en", and the font folder below follows
    // the same rule.
    for (LanguageType unknown :
         {LanguageType::NORWEGIAN, LanguageType::TURKISH, LanguageType::UKRAINIAN})
        EXPECT_EQ(strings->typeToLocale(unknown), "en");
    EXPECT_EQ(strings->getFontFolderForLanguage(LanguageType::JAPANESE), "fonts/ja/");
    EXPECT_EQ(strings->getFontFolderForLanguage(LanguageType::TURKISH), "fonts/en/");
}

TEST_F(LocalizedTest, FormattedTextsAreCutAt1023BytesOnACharacterBoundary) {
    auto strings = localized::shared();
    EXPECT_EQ(strings->getLocStringF("Share", "Ann", 3), "Ann has 3");
    EXPECT_EQ(strings->getEnStringF("Share", "Bo", 4), "Bo has 4");
    std::string ascii(3000, 'a');
    // The full text would be 3000 letters plus " has 1", or 3006 bytes.
    EXPECT_EQ(strings->getLocStringF("Share", ascii.c_str(), 1).size(), 1023u);
    std::string accented;
    for (int i = 0; i < 600; ++i) accented += "\u00E9";  // two bytes each
    // The name alone takes 600 * 2 = 1200 bytes. Byte 1023 would be the first half of the 512th
    // letter, so the cut falls after 511 letters, at 511 * 2 = 1022 bytes.
    std::string cut = strings->getLocStringF("Share", accented.c_str(), 1);
    EXPECT_EQ(cut.size(), 1022u);
    EXPECT_TRUE(utf8::is_valid(cut.begin(), cut.end()));
}

}  // namespace
