// The parents' settings screen through the real program: the switches and what
// they change, the language popup and a language change everywhere, the social
// row, the two e-mails, and the back key.
#include <moxalo/BuildSettings.h>

#include "SettingsFlowFixture.h"

namespace settingsflow {
namespace {

class SettingsFlowTest : public SettingsFlow {};

bool hasArabicLetter(const std::string& text) {
    // UTF-8 lead bytes of U+0600 to U+06FF.
    for (unsigned char c : text)
        if (c >= 0xD8 && c <= 0xDB) return true;
    return false;
}

TEST_F(SettingsFlowTest, EachSwitchTogglesPersistsAcrossARestartAndAKillRightAfterTheTap) {
    launchedBefore(1);
    // Defaults: spoken words and titles on, slide show off. Each tap flips one.
    ASSERT_EQ(play(enterSettings() + "dump\n" + tap(kPronounce) + tap(kTitles) + tap(kSlideShow) +
                   "wait 0.1\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 2u) << log;
    EXPECT_TRUE(switchShows(0, kPronounce, kSwitchOn)) << switchAt(0, kPronounce);
    EXPECT_TRUE(switchShows(0, kTitles, kSwitchOn));
    EXPECT_TRUE(switchShows(0, kSlideShow, kSwitchOff));
    EXPECT_TRUE(switchShows(1, kPronounce, kSwitchOff));
    EXPECT_TRUE(switchShows(1, kTitles, kSwitchOff));
    EXPECT_TRUE(switchShows(1, kSlideShow, kSwitchOn));
    {
        auto s = store();
        EXPECT_FALSE(s.getBoolForKey(kPronounceKey, true));
        EXPECT_FALSE(s.getBoolForKey(kTitlesKey, true));
        EXPECT_TRUE(s.getBoolForKey(kSlideShowKey, false));
    }

    // The next start shows them as they were left.
    ASSERT_EQ(play(enterSettings() + "dump\n"), 0);
    EXPECT_TRUE(switchShows(0, kPronounce, kSwitchOff));
    EXPECT_TRUE(switchShows(0, kTitles, kSwitchOff));
    EXPECT_TRUE(switchShows(0, kSlideShow, kSwitchOn));

    // A tap and then the process killed at once: the change is in the store.
    playAndKill(enterSettings() + tap(kSlideShow) + "dump\nwait 3600\n", "Dump: Scene");
    EXPECT_FALSE(store().getBoolForKey(kSlideShowKey, true));
    ASSERT_EQ(play(enterSettings() + "dump\n"), 0);
    EXPECT_TRUE(switchShows(0, kSlideShow, kSwitchOff));
}

TEST_F(SettingsFlowTest, PronounceWordsOffSilencesTheSpokenPromptsBackHome) {
    launchedBefore(1);
    // From the moment the switch is off: back home, a house tapped, its screen.
    ASSERT_EQ(play(enterSettings() + tap(kPronounce) + "wait 0.1\ndump\n" + tap(kSettingsHome) +
                   "wait 1\ndump\n" + tap(kBirds) + "wait 2\ndump\n"),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u) << log;
    EXPECT_EQ(count(1, "HomeScene"), 1u);
    EXPECT_EQ(count(2, "AnimalGroupLayer"), 1u);
    for (size_t i = 1; i <= 3; ++i)
        for (const std::string& path : played(i))
            EXPECT_EQ(path.find("sound_pack_"), std::string::npos) << "spoken: " << path;

    // Turned on again, the welcome prompt speaks on the way back.
    ASSERT_EQ(play(enterSettings() + tap(kPronounce) + "wait 0.1\ndump\n" + tap(kSettingsHome) +
                   "wait 1\ndump\n"),
              0);
    bool spoken = false;
    for (const std::string& path : played(1))
        spoken |= path.find("sound_pack_en/app_flow/") != std::string::npos;
    EXPECT_TRUE(spoken) << log;
}

TEST_F(SettingsFlowTest, ThePopupChecksTheCurrentRowAndOnlyTheLeftHalfOfARowAnswers) {
    launchedBefore(1);
    // The right half of the German row, then English (the current language) chosen.
    ASSERT_EQ(play(enterSettings() + openLanguages() + "dump\n" + tap(rowRightHalf(kGermanRow)) +
                       "wait 0.1\ndump\n" + tap(rowName(kEnglishRow)) + tap(kPopupClose) +
                       "wait 0.4\ndump\n",
                   ""),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u) << log;
    auto rows = nodes(0, "FlagRadioBtn");
    ASSERT_EQ(rows.size(), 13u);
    size_t checked = 0;
    for (const DumpNode& n : dumps[0])
        checked += n.texture.find("language_selected.png") != std::string::npos;
    EXPECT_EQ(checked, 1u);
    // English is the third row; its name and "Installed", the others "Download".
    auto english = subtree(0, "FlagRadioBtn", kEnglishRow);
    bool radio = false, installed = false;
    for (const DumpNode& n : english) {
        radio |= n.texture.find("language_selected.png") != std::string::npos;
        installed |= n.text == "Installed";
    }
    EXPECT_TRUE(radio && installed);
    EXPECT_TRUE(withText(0, "Download"));

    // The right half of the German row did nothing: still English, no dialog.
    EXPECT_EQ(store().getIntegerForKey(kLanguageKey, -1), 0);
    EXPECT_TRUE(withText(1, "German"));
    // English never asks for a pack.
    EXPECT_TRUE(linesStarting("Host: sharedShowDialogBox").empty()) << log;
    EXPECT_EQ(count(2, "LanguagesLayer"), 0u);
    EXPECT_EQ(count(2, "SettingsScene"), 1u);
}

TEST_F(SettingsFlowTest, ThePopupOpensWithTheChosenLanguagesRowInView) {
    struct Case {
        int value;
        const char* name;  // the language's own name in its table
    };
    for (const Case& c : {Case{9, "日本語"}, Case{17, "हिन्दी"}, Case{18, "ไทย"}}) {
        SCOPED_TRACE(c.name);
        launchedBefore(1, false, c.value);
        ASSERT_EQ(play(enterSettings() + openLanguages() + "dump\n"), 0) << read("stderr.txt");
        auto lists = nodes(0, "ScrollView");
        ASSERT_EQ(lists.size(), 1u);
        const DumpNode& list = lists[0];
        // The checked row: the one whose radio shows the selected picture.
        std::optional<DumpNode> checked;
        std::string name;
        for (size_t i = 0, row = 0; i < dumps[0].size(); ++i) {
            const DumpNode& n = dumps[0][i];
            if (n.type != "FlagRadioBtn") continue;
            auto [begin, end] = span(0, "FlagRadioBtn", row++);
            for (size_t j = begin + 1; j < end; ++j)
                if (dumps[0][j].texture.find("language_selected.png") != std::string::npos) {
                    checked = n;
                    for (size_t k = begin + 1; k < end; ++k)
                        if (dumps[0][k].type == "LocLabel" && name.empty()) name = dumps[0][k].text;
                }
        }
        ASSERT_TRUE(checked);
        EXPECT_EQ(name, c.name);
        EXPECT_GE(checked->y, list.y) << "below the list's view";
        EXPECT_LE(checked->y + checked->h, list.y + list.h) << "above the list's view";
    }
}

TEST_F(SettingsFlowTest, ChoosingArabicRedrawsEveryLabelAtOnceAndTheNewGameSignBackHome) {
    launchedBefore(1);
    ASSERT_EQ(play(enterSettings() + openLanguages() + tap(rowName(kArabicRow)) +
                       "wait 0.1\ndump\nkey back\nwait 0.4\ndump\n" + tap(kSettingsHome) +
                       "wait 1\ndump\n",
                   ""),
              0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 3u) << log;
    EXPECT_EQ(store().getIntegerForKey(kLanguageKey, -1), 12);
    // Every label on the screen and in the popup, at once.
    size_t labels = 0;
    for (const DumpNode& n : dumps[0]) {
        if (n.type != "LocLabel") continue;
        ++labels;
        EXPECT_TRUE(hasArabicLetter(n.text)) << n.text;
    }
    EXPECT_GE(labels, 13u + 13u + 7u);
    // The pack is offered, in Arabic and in reading order.
    auto offers = linesStarting("Host: sharedShowDialogBox \"\" \"");
    ASSERT_EQ(offers.size(), 1u) << log;
    EXPECT_NE(offers[0].find("هل تريد"), std::string::npos) << offers[0];
    // The back key closed the idle popup and kept the screen.
    EXPECT_EQ(count(1, "LanguagesLayer"), 0u);
    EXPECT_EQ(count(1, "SettingsScene"), 1u);
    // Home: the New Game sign speaks Arabic too.
    auto signs = subtree(2, "NewGameButton");
    bool arabicSign = false;
    for (const DumpNode& n : signs) arabicSign |= hasArabicLetter(n.text);
    EXPECT_TRUE(arabicSign) << log;
}

TEST_F(SettingsFlowTest, TheBackKeyLeavesWhileThePopupOpensAndClosesItOnceOpen) {
    launchedBefore(1);
    ASSERT_EQ(play(enterSettings() + tap(kLanguages) + "wait 0.05\nkey back\nwait 0.7\ndump\n"), 0)
        << read("stderr.txt");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(count(0, "HomeScene"), 1u);
    EXPECT_EQ(count(0, "SettingsScene"), 0u);

    // A quick second tap opens no second popup; twice home leaves once.
    ASSERT_EQ(play(enterSettings() + tap(kLanguages) + tap(kLanguages) + "wait 0.4\ndump\n" +
                   "key back\nwait 0.4\ndump\n" + tap(kSettingsHome) + tap(kSettingsHome) +
                   "wait 0.7\ndump\n"),
              0);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(count(0, "LanguagesLayer"), 1u);
    EXPECT_EQ(count(1, "LanguagesLayer"), 0u);
    EXPECT_EQ(count(1, "SettingsScene"), 1u);
    EXPECT_EQ(count(2, "HomeScene"), 1u);
    EXPECT_EQ(count(2, "SettingsScene"), 0u);
}

// ---------------------------------------------------------------- e-mails and sharing

struct EmailCase {
    const char* language;
    int value;
    const char* subject;   // as the host logs it
    const char* bodyPart;  // a piece of the body in reading order
    const char* feedback;  // the feedback e-mail's subject as the host logs it
};

TEST_F(SettingsFlowTest, TheSharingEmailCarriesTheLinkInBoldAndBothSubjectsAreInTheLanguage) {
    const std::string link = std::string("<strong><a href=\\\"") + moxalo::settings::kStorePageUrl +
                             "\\\">Moxalo</a></strong>";
    const EmailCase cases[] = {
        {"en", 0, "\"A lovely animal game for little ones\"", "Hello!<br>We have been playing ",
         "\"Suggestion/ Feedback: Moxalo - Android\""},
        {"ar", 12, "\"لعبة حيوانات رائعة للصغار\"", "مرحبًا!<br>نلعب ",
         "\"اقتراح/ ملاحظات: Moxalo - Android\""},
        {"ja", 9, "小さな子にぴったりのどうぶつゲーム", "こんにちは！<br>",
         "\"ご提案/ ご意見: Moxalo - Android\""},
        {"de", 4, "\"Ein schönes Tierspiel für die Kleinen\"", "Hallo!<br>Wir spielen gerade ",
         "\"Vorschlag/ Feedback: Moxalo - Android\""},
    };
    for (const EmailCase& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string feedback = std::string("Host: sharedPresentEmailComposer ") +
                                     moxalo::settings::kFeedbackAddress + " [] " + c.feedback +
                                     " \"\"";
        launchedBefore(1, false, c.value);
        ASSERT_EQ(
            play(enterSettings() + tap(kEmail) + tap(kBubble) + tap(kSuggest) + "wait 0.1\n", ""),
            0)
            << read("stderr.txt");
        auto mails = linesStarting("Host: sharedPresentEmailComposer");
        ASSERT_EQ(mails.size(), 3u) << log;
        const std::string& sharing = mails[0];
        EXPECT_EQ(sharing.rfind(std::string("Host: sharedPresentEmailComposer \"\" [") +
                                    moxalo::settings::kFeedbackAddress + "] ",
                                0),
                  0u)
            << sharing;
        if (c.subject) {
            EXPECT_NE(sharing.find(c.subject), std::string::npos) << sharing;
        }
        EXPECT_NE(sharing.find("\"<!DOCTYPE html><html><body>" + std::string(c.bodyPart)),
                  std::string::npos)
            << sharing;
        EXPECT_NE(sharing.find(link), std::string::npos) << sharing;
        EXPECT_EQ(sharing.find("\\n"), std::string::npos) << "every line break is <br>";
        EXPECT_NE(sharing.find("</body></html>\""), std::string::npos);
        EXPECT_EQ(mails[1], feedback);
        EXPECT_EQ(mails[2], feedback);
    }
}

TEST_F(SettingsFlowTest, ThePostsLogInFirstAndTheWebSiteAndRatingOpenTheirLinks) {
    launchedBefore(1);
    ASSERT_EQ(play(enterSettings() + tap(kTwitter) + "wait 0.5\n" + tap(kFacebook) + "wait 0.5\n" +
                       tap(kGoogle) + "wait 0.5\n" + tap(kWebsite) + tap(kRate) + "wait 0.1\n",
                   ""),
              0)
        << read("stderr.txt");
    // Logged out at first: each provider logs in, then the post goes out.
    for (const char* provider : {"twitter", "facebook", "google"}) {
        SCOPED_TRACE(provider);
        EXPECT_TRUE(logHas(std::string("SWProfile: Login to ") + provider + " has started"));
        EXPECT_TRUE(logHas(std::string(" on ") + provider + " has finished")) << log;
    }
    EXPECT_EQ(
        linesStarting("Host: sharedOpenUrl https://twitter.com/intent/tweet?text=We%20love").size(),
        1u)
        << log;
    // The parent sees the Twitter result.
    EXPECT_TRUE(logHas("Success!: Sharing message has been posted."));
    EXPECT_EQ(
        linesStarting(std::string("Host: sharedOpenUrl ") + moxalo::settings::kWebsiteUrl).size(),
        1u);
    EXPECT_EQ(
        linesStarting(std::string("Host: sharedOpenUrl ") + moxalo::settings::kStorePageUrl).size(),
        1u);
    EXPECT_TRUE(store().getBoolForKey(kRatedKey, false));
    // No secret of the package in the log or the store.
    std::string stored = read("data/" + std::string(engine::KeyValueStore::kFileName));
    for (const char* secret :
         {moxalo::settings::kTwitterConsumerSecret, moxalo::settings::kTwitterConsumerKey,
          moxalo::settings::kStorageSecret, moxalo::settings::kGoogleClientId}) {
        EXPECT_FALSE(logHas(secret));
        EXPECT_EQ(stored.find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace settingsflow
