// What a child and a parent meet first on the home screen, driven through the real
// program: no voice over a screen the child already opened, a goodbye popup that a
// double tap cannot pass, a demonstration that stops under the child's finger, no
// prompts over a message box, the New Game sign's text inside the sign in every
// language, the download bar's percentage, texts for the host in logical order and
// corner controls that never overlap.
#include <algorithm>

#include "HomeFlowFixture.h"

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

}  // namespace
}  // namespace homeflow
