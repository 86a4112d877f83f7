/*
 * Turns the command line into a filled HostOptions, or into one error message at the first
 * argument it cannot take. One walk over argv sorts each argument into a bare switch, a flag whose
 * value is stored as given, or a flag whose value is checked. The number readers only answer yes
 * or no, and their callers word the error. Results go straight into the caller's options, so after
 * a failure these may be partly filled. The margins are weighed against the window only once all
 * arguments are in.
 */
#include "desktop/HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

namespace {
// The largest window side the software renderer draws and reads back safely.
constexpr long kMaxWindowSide = 4096;

// An argument as an error message shows it: long ones are cut.
std::string shown(const std::string& text) {
    // A text of 40 characters is shown whole; one of 41 keeps its first 40, followed by dots and
    // its full length.
    constexpr size_t kShown = 40;
    if (text.size() <= kShown) return "'" + text + "'";
    return "'" + text.substr(0, kShown) + "...' (" + std::to_string(text.size()) + " characters)";
}

// Leaves width and height alone unless both sides pass. The lower bound of 64 is looser than the
// real minimum, which readWindow tests afterwards with a message of its own.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long w = strtol(text.c_str(), &end, 10);
    // The first number must end exactly at the x, so 16a0x800 fails here.
    if (end != text.c_str() + x) return false;
    long h = strtol(text.c_str() + x + 1, &end, 10);
    // A missing side reads as 0 and an overflowing one as the largest or smallest long, so the
    // range test turns both away and the casts below lose nothing.
    if (*end != '\0' || w < 64 || h < 64 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = int(w);
    height = int(h);
    return true;
}

// Writes value even when it returns false. NaN fails the first comparison and infinity the second.
bool parsePositive(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = strtof(text.c_str(), &end);
    return *end == '\0' && value > 0 && value < 1e7f;
}

bool parseLong(const std::string& text, long& value) {
    // The longest 64-bit number, -9223372036854775808, has exactly 20 characters.
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    value = strtol(text.c_str(), &end, 10);
    return *end == '\0' && errno != ERANGE;
}
}  // namespace

// The sizes and defaults in this text are typed out, not built from the constants: a change to
// HostOptions or the window minimum has to be made here too.
const char* hostUsage() {
    return "Usage: moxalo [options]\n"
           "  --window WxH      window size (default 1600x800; at least 480x360 and 4:3)\n"
           "  --fullscreen      start fullscreen (F11 or Alt+Enter switch back and forth)\n"
           "  --mute            no music and no effects (the sound calls are still logged)\n"
           "  --verbose         every log line on the terminal (without it, only warnings\n"
           "                    and errors; the --log file always keeps every line)\n"
           "  --version         the program's version\n"
           "  --headless        no window: frames of exactly 1/60 s as fast as possible\n"
           "  --realtime        headless frames paced at real time (1/60 s each)\n"
           "  --script FILE     run an automation script (docs/AUTOMATION.md); - reads it\n"
           "                    from standard input\n"
           "  --stats-every S   log the frame figures every S seconds of play\n"
           "  --log FILE        also write the debug log to FILE\n"
           "  --data-dir DIR    writable directory (default $XDG_DATA_HOME/moxalo,\n"
           "                    i.e. ~/.local/share/moxalo)\n"
           "  --assets DIR      asset tree (default: ../assets beside the program, else\n"
           "                    ../share/moxalo/assets)\n"
           "  --language CODE   device language, e.g. de (default from LC_ALL/LC_MESSAGES/LANG)\n"
           "  --seed N          start-up random seed N instead of the time\n"
           "  --safe-margins T,R,B,L  pixels from the top, right, bottom and left edges that\n"
           "                    controls keep clear of (one value: all four; default 0)\n"
           "  --no-host         run without the host classes (dialogs, links, ads): host calls do "
           "nothing\n"
           "  --help            this text\n";
}

namespace {

// A flag without a value: sets its member and returns true.
bool setSwitch(std::string_view arg, HostOptions& options) {
    // Each name is paired with a pointer to the bool it sets, so a new switch needs only a row
    // here and its member. Two names may share a member, as --help and -h do.
    static const std::pair<const char*, bool HostOptions::*> kSwitches[] = {
        {"--help", &HostOptions::help},         {"-h", &HostOptions::help},
        {"--headless", &HostOptions::headless}, {"--fullscreen", &HostOptions::fullscreen},
        {"--mute", &HostOptions::mute},         {"--verbose", &HostOptions::verbose},
        {"--version", &HostOptions::version},   {"--no-host", &HostOptions::noHost},
        {"--realtime", &HostOptions::realtime},
    };
    for (const auto& [name, member] : kSwitches) {
        if (arg == name) {
            options.*member = true;
            return true;
        }
    }
    return false;
}

// Where a flag whose value is taken as given keeps it; null for other flags.
std::string* plainValue(std::string_view arg, HostOptions& options) {
    if (arg == "--script") return &options.scriptPath;
    if (arg == "--log") return &options.logPath;
    if (arg == "--data-dir") return &options.dataDir;
    if (arg == "--assets") return &options.assetsDir;
    return nullptr;
}

// Has to name the same flags as readCheckedValue handles: one left out here is reported as
// unknown, and one listed only here would be read as a seed.
bool isCheckedFlag(std::string_view arg) {
    return arg == "--stats-every" || arg == "--window" || arg == "--language" || arg == "--seed" ||
           arg == "--safe-margins";
}

bool readWindow(const std::string& text, HostOptions& options, std::string& error) {
    if (!parseSize(text, options.width, options.height)) {
        error = "--window wants WIDTHxHEIGHT from " + std::to_string(kMinWindowWidth) + "x" +
                std::to_string(kMinWindowHeight) + " to " + std::to_string(kMaxWindowSide) + "x" +
                std::to_string(kMaxWindowSide) + ", e.g. 1600x800, not " + shown(text);
        return false;
    }
    // For 1000x800 the width needed is (800 * 4 + 2) / 3 = 1067, rounded up, so it is refused. The
    // message raises a height that is too low to the minimum first: 400x100 is told 480x360.
    if (options.height < kMinWindowHeight || options.width < minWindowWidthFor(options.height)) {
        error = "--window " + text + " is too small or too narrow: at least " +
                std::to_string(kMinWindowWidth) + "x" + std::to_string(kMinWindowHeight) +
                ", and at least 4/3 as wide as high (" +
                std::to_string(minWindowWidthFor(std::max(options.height, kMinWindowHeight))) +
                "x" + std::to_string(std::max(options.height, kMinWindowHeight)) + ")";
        return false;
    }
    return true;
}

// The largest margin: a side of the largest window.
constexpr long kMaxMargin = kMaxWindowSide;

// Stores the margins only when the whole list is good: either one value or exactly four, so 0,44
// is refused.
bool readSafeMargins(const std::string& text, HostOptions& options, std::string& error) {
    std::vector<long> values;
    bool good = !text.empty() && text.back() != ',';
    for (size_t start = 0; good;) {
        size_t comma = text.find(',', start);
        long value = 0;
        // After the last comma the length passed to substr is huge, and substr cuts it to the end
        // of the text. The upper limit keeps the int casts exact and the sums in parseHostOptions
        // far from overflow.
        good = parseLong(text.substr(start, comma - start), value) && value >= 0 &&
               value <= kMaxMargin;
        if (good) values.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (good && values.size() == 1) values.assign(4, values[0]);
    if (!good || values.size() != 4) {
        error =
            "--safe-margins wants TOP,RIGHT,BOTTOM,LEFT or one value for all four, whole "
            "numbers of pixels from 0 to " +
            std::to_string(kMaxMargin) + ", e.g. 0,44,21,44, not " + shown(text);
        return false;
    }
    options.safeTop = int(values[0]);
    options.safeRight = int(values[1]);
    options.safeBottom = int(values[2]);
    options.safeLeft = int(values[3]);
    return true;
}

// The value of a flag that checks it (isCheckedFlag); false with the reason.
bool readCheckedValue(std::string_view arg, const std::string& text, HostOptions& options,
                      std::string& error) {
    if (arg == "--stats-every") {
        if (parsePositive(text, options.statsEvery)) return true;
        error = "--stats-every wants a number of seconds above 0, not " + shown(text);
        return false;
    }
    if (arg == "--window") return readWindow(text, options, error);
    if (arg == "--safe-margins") return readSafeMargins(text, options, error);
    if (arg == "--language") {
        options.language = text;
        // The length must be exactly two, so a full locale such as de_DE is refused.
        if (text.size() == 2) return true;
        error = "--language wants a two-letter code such as en or de, not " + shown(text);
        return false;
    }
    // The last checked flag, reached by elimination. The number goes through a local so that
    // options.seed stays empty unless a valid seed was given.
    long seed = 0;  // --seed
    if (!parseLong(text, seed)) {
        error = "--seed wants a whole number that fits 64 bits, not " + shown(text);
        return false;
    }
    options.seed = seed;
    return true;
}

}  // namespace

// A repeated flag overwrites its earlier value. --help and --version do not stop the walk, so a
// bad argument after them still fails.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (setSwitch(arg, options)) continue;
        std::string* plain = plainValue(arg, options);
        if (!plain && !isCheckedFlag(arg)) {
            error = "unknown option " + shown(std::string(arg));
            return false;
        }
        // Tested before i moves on, so the read below stays inside argc.
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like, which lets through - for standard
        // input and negative seeds.
        std::string text = argv[++i];
        if (plain)
            *plain = text;
        else if (!readCheckedValue(arg, text, options, error))
            return false;
    }
    // The margins leave at least the middle half of the window to the controls.
    if (options.safeLeft + options.safeRight > options.width / 2 ||
        options.safeTop + options.safeBottom > options.height / 2) {
        // Checked after the loop because --window may follow --safe-margins. At the default
        // 1600x800 a single margin of 200 just fits, 400 against 800 / 2, while 201 gives 402 and
        // is refused.
        error = "--safe-margins leave too little of a " + std::to_string(options.width) + "x" +
                std::to_string(options.height) +
                " window: left and right together at most half its width, top and bottom at "
                "most half its height";
        return false;
    }
    return true;
}

}  // namespace host
