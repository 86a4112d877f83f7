// The delegate's reactions that reach the host, against the recording host
// classes on a real VM.
#include "app/AppDelegate.h"
#include "src/platform/RecordingHost.h"

namespace {

class AppDelegateHostTest : public testing_support::RecordingHost {};

TEST_F(AppDelegateHostTest, OnlyTheExactNewGameKeyOpensThePushedLink) {
    AppDelegate app;
    const std::pair<const char*, bool> keys[] = {{"new_game_url", true},
                                                 {"New_Game_Url", false},
                                                 {"new_game_url ", false},
                                                 {"other", false}};
    for (const auto& [key, opens] : keys) {
        app.onPushKeyReceived(key, "https://example.org/game");
        std::vector<std::string> expected;
        if (opens) expected.push_back(R"(sharedOpenUrl("https://example.org/game"))");
        EXPECT_EQ(calls(), expected) << key;
    }
}

}  // namespace
