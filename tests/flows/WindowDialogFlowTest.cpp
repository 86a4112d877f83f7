// Host dialogs in a real window are drawn in the game window with the engine's
// labels: modal, with the frames running on beneath them, answered by a click on
// their buttons or by the script's `host dialog N`. Needs a display and the host jar.
#include <regex>

#include "flows/WindowFlowFixture.h"

namespace {

class WindowDialogFlowTest : public windowflow::WindowFlow {
protected:
    // A first launch in Arabic: the home screen offers the voice pack.
    int playWindowed(const std::string& script) {
        return WindowFlow::playWindowed(script, "--language ar");
    }
    long framesIn(const std::string& statsLine) const {
        std::smatch m;
        static const std::regex frames("frames=(\\d+)");
        return std::regex_search(statsLine, m, frames) ? std::stol(m[1]) : -1;
    }
};

TEST_F(WindowDialogFlowTest, TheOfferIsDrawnInTheWindowFramesRunOnAndAClickOnOkAnswersIt) {
    // The OK button of the offer: right of the two, as Arabic reads.
    ASSERT_EQ(
        playWindowed("until node WindowDialog 20\nstats\nwait 1\nstats\ndump\n"
                     "tap 200 400\nkey back\nwait 0.3\nclick 1010 462\nwait 0.5\ndump\nquit\n"),
        0)
        << read("stderr.txt");
    EXPECT_EQ(log.find("message box failed"), std::string::npos) << log;
    std::vector<std::string> stats;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Stats:", 0) == 0) stats.push_back(line);
    ASSERT_EQ(stats.size(), 2u) << log;
    EXPECT_GE(framesIn(stats[1]), 55) << "the frames run on under the dialog";
    // The texts as the engine's labels set them, the Arabic in visual order.
    size_t dumped = log.find("Dump: Scene");
    ASSERT_NE(dumped, std::string::npos);
    std::string firstDump = log.substr(dumped, log.find("Host: dialog answered") - dumped);
    EXPECT_NE(firstDump.find("WindowDialog"), std::string::npos) << log;
    EXPECT_NE(firstDump.find(" Label "), std::string::npos) << log;
    // The tap on the tree house beside it and the back key reached nothing: the
    // dialog is modal (a tap on a house stops the music as it opens).
    size_t tapped = log.find("Dump: Scene");
    EXPECT_EQ(log.substr(tapped, log.find("Host: dialog answered") - tapped).find("stopTrack"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Host: dialog answered with button 0"), std::string::npos) << log;
    EXPECT_NE(log.find("Host: answerDialog 0"), std::string::npos) << log;
    size_t answered = log.find("Host: answerDialog 0");
    EXPECT_EQ(log.find("WindowDialog", answered), std::string::npos) << "closed after the answer";
}

TEST_F(WindowDialogFlowTest, TheScriptsHostDialogStillAnswersIt) {
    ASSERT_EQ(playWindowed("until node WindowDialog 20\nhost dialog 1\nuntil gone WindowDialog 5\n"
                           "quit\n"),
              0)
        << read("stderr.txt") << read("log.txt");
    EXPECT_NE(log.find("Host: answerDialog 1"), std::string::npos) << log;
}

}  // namespace
