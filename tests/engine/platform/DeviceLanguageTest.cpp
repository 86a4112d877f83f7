/*
 * Checks how language codes turn into the game's language values and back, that the current
 * language follows the code set on the device, and that a message box without a display becomes a
 * log line.
 */
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/SystemMessageBox.h"
#include "support/LogCount.h"

using engine::DeviceLanguage;
using engine::LanguageType;

TEST(DeviceLanguage, MapsTwoLetterCodesToTheGamesValues) {
    const std::vector<std::pair<const char*, int>> table = {
        {"en", 0},  {"zh", 1},  {"fr", 2},  {"it", 3},  {"de", 4},  {"es", 5},  {"nl", 6},
        {"ru", 7},  {"ko", 8},  {"ja", 9},  {"hu", 10}, {"pt", 11}, {"ar", 12}, {"nb", 13},
        {"pl", 14}, {"tr", 15}, {"uk", 16}, {"hi", 17}, {"th", 18}, {"ro", 19},
    };
    // Both directions are checked against literal numbers, so reordering the enum fails here.
    for (auto [code, value] : table) {
        EXPECT_EQ(int(DeviceLanguage::fromCode(code)), value) << code;
        EXPECT_STREQ(DeviceLanguage::toCode(LanguageType(value)), code);
    }
    // Case, region and encoding suffixes must not matter, and "no" is accepted beside the "nb"
    // that toCode gives.
    EXPECT_EQ(DeviceLanguage::fromCode("TH"), LanguageType::THAI);
    EXPECT_EQ(DeviceLanguage::fromCode("pt-BR"), LanguageType::PORTUGUESE);
    EXPECT_EQ(DeviceLanguage::fromCode("de_DE.UTF-8"), LanguageType::GERMAN);
    EXPECT_EQ(DeviceLanguage::fromCode("no"), LanguageType::NORWEGIAN);
    for (const char* unknown : {"sv", "", "x", "C", "POSIX", "english"})
        EXPECT_EQ(DeviceLanguage::fromCode(unknown), LanguageType::ENGLISH) << unknown;
    // 42 lies outside the table's 0 to 19 and falls back to English.
    EXPECT_STREQ(DeviceLanguage::toCode(LanguageType(42)), "en");
}

TEST(DeviceLanguage, FollowsTheLanguageTheHostNames) {
    // The code is shared by the whole process, so it is put back at the end.
    const std::string before = engine::Device::getLanguageCode();
    engine::Device::setLanguageCode("hi");
    EXPECT_EQ(DeviceLanguage::get(), LanguageType::HINDI);
    engine::Device::setLanguageCode("it");
    EXPECT_EQ(DeviceLanguage::get(), LanguageType::ITALIAN);
    engine::Device::setLanguageCode(before);
}

TEST(SystemMessageBox, HeadlessItIsOneLogLine) {
    testing_support::LogCapture log;
    engine::SystemMessageBox::show("Sharing message has been posted.", "Success!");
    // An assertion, not an expectation: the next line indexes the list and needs an entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "SystemMessageBox: Success!: Sharing message has been posted.");
}
