// The command line of `moxalo`.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

namespace host {

// The smallest window, and its narrowest shape, 4:3: narrower, the home screen's
// corner controls would run into each other.
inline constexpr int kMinWindowWidth = 480, kMinWindowHeight = 360;
// The width a window of `height` needs at least.
inline int minWindowWidthFor(int height) { return std::max(kMinWindowWidth, (height * 4 + 2) / 3); }

struct HostOptions {
    int width = 1600, height = 800;
    bool headless = false;
    bool fullscreen = false;  // the window starts fullscreen
    bool mute = false;        // music and effects silent; the sound log is still written
    bool verbose = false;     // every log line on the terminal, not only the troubles
    bool version = false;
    bool help = false;
    bool noHost = false;     // run without the embedded host classes
    bool realtime = false;   // headless frames paced at 1/60 s of real time
    float statsEvery = 0;    // simulated seconds between frame-figure lines; 0: none
    std::string scriptPath;  // "-": standard input
    std::string logPath;
    std::string dataDir;    // empty: $XDG_DATA_HOME/moxalo or ~/.local/share/moxalo
    std::string assetsDir;  // empty: the asset tree built next to the program
    std::string language;   // empty: from the environment
    std::optional<long> seed;
    // Scene pixels kept clear of controls from each edge, as CSS orders them.
    int safeTop = 0, safeRight = 0, safeBottom = 0, safeLeft = 0;
};

// Fills `options` from argv; on a bad argument returns false with `error` set.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);
const char* hostUsage();

}  // namespace host
