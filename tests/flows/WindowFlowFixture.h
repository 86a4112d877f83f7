// Runs the real program in a real window (no --headless) for the display tests:
// skipped unless the build was configured with MOXALO_TESTS_NEED_DISPLAY (scripts/test
// does so under Xvfb when it is installed).
#pragma once

#include "flows/HomeFlowFixture.h"

namespace windowflow {

class WindowFlow : public homeflow::HomeFlow {
protected:
    void SetUp() override {
#ifndef MOXALO_TESTS_NEED_DISPLAY
        GTEST_SKIP() << "needs a display: configure with -DMOXALO_TESTS_NEED_DISPLAY=ON";
#endif
        HomeFlow::SetUp();
    }
    // Plays `script` in a window with `flags`; returns the exit status and reads the log.
    int playWindowed(const std::string& script, const std::string& flags) {
        std::ofstream(dir / "script.txt") << script;
        homeflow::fs::remove(dir / "log.txt");
        std::string command = std::string(MOXALO_TEST_BIN_DIR) + "/bin/moxalo " + flags +
                              " --seed 1 --data-dir " + (dir / "data").string() + " --script " +
                              (dir / "script.txt").string() + " --log " +
                              (dir / "log.txt").string() + " 2>" + (dir / "stderr.txt").string();
        int status = std::system(command.c_str());
        log = read("log.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace windowflow
