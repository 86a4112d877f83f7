// The e-mails the settings screen hands to the host, built from string tables of
// the test's own: line breaks, the bold link, a stray percent sign, Arabic in
// reading order once the helper has turned the table's order back.
#include <gtest/gtest.h>
#include <moxalo/BuildSettings.h>

#include "core/SettingsManager.h"
#include "platform/HostText.h"
#include "support/ServicesFixture.h"
#include "ui/SocialButton.h"

namespace {

class SocialButtonTest : public testing_support::ServicesFixture {};

TEST_F(SocialButtonTest, TheSharingEmailIsHtmlWithTheBoldLinkAndBreaksInReadingOrder) {
    const std::string link = std::string("<strong><a href=\"") + moxalo::settings::kStorePageUrl +
                             "\">" + moxalo::settings::kAppName + "</a></strong>";
    struct Case {
        const char* code;
        LanguageType language;
        const char* message;  // as the string file writes it
        std::string body;     // between <body> and </body>
    };
    const Case cases[] = {
        {"en", LanguageType::ENGLISH, "Hello!\\nPlay %s with us.",
         "Hello!<br>Play " + link + " with us."},
        // Only the one %s is an argument; anything else is text.
        {"en", LanguageType::ENGLISH, "100%% fun: %s, %d %n %s\\n\\n",
         "100% fun: " + link + ", %d %n %s<br><br>"},
        {"en", LanguageType::ENGLISH, "No link here", "No link here"},
        // Stored reversed for the labels, sent as written.
        {"ar", LanguageType::ARABIC, "مرحبًا!\\nنلعب %s معًا", "مرحبًا!<br>نلعب " + link + " معًا"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        restart();
        writeFile(std::string("localized/localized_") + c.code,
                  std::string("\"EMAIL SHARING MESSAGE\" = \"") + c.message +
                      "\";\n\"EMAIL SHARING SUBJECT\" = \"" +
                      (c.language == LanguageType::ARABIC ? "لعبة جميلة" : "A game") + "\";\n");
        Game::SettingsManager::shared()->setLanguage(c.language);
        zq::Helper::EmailInfo mail = Game::SocialButton::sharingEmail();
        // As the host gets them.
        EXPECT_EQ(zq::HostText::logicalOrder(mail.body),
                  "<!DOCTYPE html><html><body>" + c.body + "</body></html>");
        EXPECT_EQ(zq::HostText::logicalOrder(mail.subject),
                  c.language == LanguageType::ARABIC ? "لعبة جميلة" : "A game");
        EXPECT_EQ(mail.recipient, "");
        EXPECT_EQ(mail.otherRecipients,
                  std::vector<std::string>{moxalo::settings::kFeedbackAddress});
    }
}

TEST_F(SocialButtonTest, TheFeedbackEmailGoesToTheAddressWithASubjectInTheLanguage) {
    writeFile("localized/localized_de", "\"Suggestion/ Feedback\" = \"Vorschlag/ Feedback\";\n");
    Game::SettingsManager::shared()->setLanguage(LanguageType::GERMAN);
    zq::Helper::EmailInfo mail = Game::SocialButton::feedbackEmail();
    EXPECT_EQ(mail.recipient, moxalo::settings::kFeedbackAddress);
    EXPECT_TRUE(mail.otherRecipients.empty());
    // The app's name and the platform stay as they are.
    EXPECT_EQ(mail.subject,
              std::string("Vorschlag/ Feedback: ") + moxalo::settings::kAppName + " - Android");
    EXPECT_EQ(mail.body, "");
}

}  // namespace
