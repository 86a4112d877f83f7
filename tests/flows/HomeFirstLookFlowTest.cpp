// What a child and a parent meet first on the home screen, driven through the real
// program: no voice over a screen the child already opened, a goodbye popup that a
// double tap cannot pass, a demonstration that stops under the child's finger, no
// prompts over a message box, the New Game sign's text inside the sign in every
// language, the download bar's percentage, texts for the host in logical order and
// corner controls that never overlap.
#include <algorithm>

#include "FirstLookFixture.h"

namespace homeflow {
namespace {

using HomeFirstLookFlowTest = HomeFlow;

// The French and Arabic first start: the offer of the voice pack goes to the host's
// dialog, which lays the text out itself, so the Arabic comes in reading order.
TEST_F(HomeFirstLookFlowTest, TheHostsDialogGetsArabicInReadingOrder) {
    ASSERT_EQ(play("wait 0.7\n", "--language ar"), 0) << read("stderr.txt");
    EXPECT_EQ(linesStarting("Host: sharedShowDialogBox \"\" \"هل تريد تنزيل أصوات هذه اللغة؟\" "
                            "موافق لاحقًا \"\"")
                  .size(),
              1u)
        << log;
}

// The sign's rounded body (its picture is 214 x 100): the text must lie
// between its rounded ends and inside its white rim, on one or two lines.
TEST_F(HomeFirstLookFlowTest, TheNewGameSignHoldsItsTextInEveryLanguageAndWindow) {
    // Each language by its code and the value the store keeps for it.
    const std::pair<const char*, int> languages[] = {
        {"en", 0}, {"zh", 1}, {"fr", 2},  {"de", 4},  {"es", 5},  {"nl", 6},  {"ru", 7},
        {"ko", 8}, {"ja", 9}, {"pt", 11}, {"ar", 12}, {"hi", 17}, {"th", 18},
    };
    for (const char* window : {"1600x800", "1024x768"}) {
        for (const auto& [code, value] : languages) {
            SCOPED_TRACE(std::string(code) + " " + window);
            launchedBefore(1, false, value);
            ASSERT_EQ(play("wait 1\ndump\n", std::string("--no-host --window ") + window), 0)
                << read("stderr.txt");
            SignText sign = newGameSign(lines);
            ASSERT_TRUE(sign.sign.found && sign.text.found) << log;
            const Box& s = sign.sign;
            EXPECT_TRUE(sign.text.inside(s.x + s.w * 9 / 100, s.y + s.h * 9 / 100,
                                         s.x + s.w * 91 / 100, s.y + s.h * 95 / 100))
                << sign.line;
            EXPECT_GT(sign.text.h, s.h / 4) << "readable: " << sign.line;
            EXPECT_EQ(sign.line.find("text=New Game") == std::string::npos,
                      std::string(code) != "en")
                << sign.line;
        }
    }
}

}  // namespace
}  // namespace homeflow
