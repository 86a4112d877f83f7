/*
 * Pins down when log text reaches its file: ordinary lines wait for a flush, while a line naming a
 * problem goes out together with those before it. The first test reads the file back after each
 * step, the second checks which wordings count as urgent.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    // With an empty file this inserts nothing and sets failbit on the target, but str() still
    // returns an empty text.
    text << in.rdbuf();
    return text.str();
}

TEST(LogTest, LinesWaitForTheFlushButWarningsAndErrorsGoOutAtOnce) {
    auto path = std::filesystem::temp_directory_path() /
                ("moxalo-log-" + std::to_string(getpid()) + ".txt");
    engine::setLogToStderr(false);
    ASSERT_TRUE(engine::setLogFile(path.string()));
    engine::log("Test: quiet line");
    EXPECT_EQ(readAll(path), "") << "buffered until the frame ends";
    engine::log("Test: cannot open the door");
    EXPECT_EQ(readAll(path), "Test: quiet line\nTest: cannot open the door\n")
        << "an error flushes what came before it too";
    engine::log("Test: another quiet line");
    engine::flushLog();
    EXPECT_EQ(readAll(path),
              "Test: quiet line\nTest: cannot open the door\nTest: another quiet line\n");
    engine::setLogFile("");
    // The stderr setting outlives the test, so it is switched back on here.
    engine::setLogToStderr(true);
    std::filesystem::remove(path);
}

TEST(LogTest, UrgentLinesAreTheOnesNamingAProblem) {
    for (const char* line :
         {"TextureCache: x.png not found", "Texture2D: cannot decode x", "Store: Error 3",
          "Audio: warning, no device", "Jni: call failed", "Director: end refused by the host"})
        EXPECT_TRUE(engine::isUrgentLogLine(line)) << line;
    // No level is passed along: the wording alone decides, so rewording a message can change when
    // it is written.
    for (const char* line :
         {"AudioEngine: playEffect a.mp3 id 3", "Host: screenshot a.png", "Stats: frames=3"})
        EXPECT_FALSE(engine::isUrgentLogLine(line)) << line;
}

}  // namespace
