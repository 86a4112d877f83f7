// The real program resting in a real window: after seconds of frames drawn only
// where the home screen moves (or not at all), a click is answered in the very
// next frame. Needs a display (scripts/test runs it under Xvfb when it is installed).
#include <map>
#include <sstream>

#include "flows/WindowFlowFixture.h"

namespace {

class IdleWindowFlowTest : public windowflow::WindowFlow {
protected:
    void SetUp() override {
        WindowFlow::SetUp();
        if (!IsSkipped()) launchedBefore(1);
    }
    // key=value pairs of a Stats line.
    static std::map<std::string, double> statsOf(const std::string& line) {
        std::map<std::string, double> values;
        std::istringstream words(line.substr(line.find(' ') + 1));
        for (std::string word; words >> word;) {
            size_t eq = word.find('=');
            if (eq != std::string::npos)
                values[word.substr(0, eq)] = std::stod(word.substr(eq + 1));
        }
        return values;
    }
    std::vector<std::string> statsLines() const {
        std::vector<std::string> found;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Stats: ", 0) == 0) found.push_back(line);
        return found;
    }
};

TEST_F(IdleWindowFlowTest, AClickAfterALongIdleIsAnsweredInTheNextFrame) {
    // The settings button at 1411,60 of a 1600 x 800 window: a short click asks
    // to be held longer, with a message over the home screen.
    const std::string script =
        "until node HomeScene 20\nwait 0.5\nstats\n"
        "wait 5\nstats\ndump\n"
        "click 1411 60\nwait 0.0167\nstats\ndump\nquit\n";
    ASSERT_EQ(playWindowed(script, "--no-host --window 1600x800"), 0) << log;
    std::vector<std::string> stats = statsLines();
    ASSERT_EQ(stats.size(), 3u) << log;
    std::map<std::string, double> idle = statsOf(stats[1]), answer = statsOf(stats[2]);
    // Five seconds of rest: the frames ran at the display's rate, but the home
    // screen's small animations were drawn only where they move (other windows
    // on the same display may uncover this one, which is then drawn whole).
    EXPECT_GE(idle["frames"], 290) << stats[1];
    EXPECT_GT(idle["partial"], idle["drawn"] / 2) << stats[1];
    EXPECT_EQ(answer["frames"], 1) << stats[2];
    EXPECT_EQ(answer["drawn"], 1) << "the answer is drawn in that frame: " << stats[2];

    // The dumps before and after the click: whether each shows the message.
    std::vector<bool> message;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Dump: ", 0) != 0) continue;
        if (line.size() > 6 && line[6] != ' ') message.push_back(false);  // a scene: a new dump
        if (!message.empty() && line.find("WarningMessageBox") != std::string::npos &&
            line.find("visible=1") != std::string::npos)
            message.back() = true;
    }
    ASSERT_EQ(message.size(), 2u) << log;
    EXPECT_FALSE(message[0]) << log;
    EXPECT_TRUE(message[1]) << "answered in the next frame\n" << log;
}

}  // namespace
