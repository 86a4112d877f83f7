/*
 * Plays a parsed script against the game session, at most one frame per call of step. A step
 * starts commands until one needs frames, then does that command's work before the frame, runs the
 * session's frame and does the work after it. _active points into _script at the command being
 * carried; the frame counters, the until state and the monkey serve that command. A command that
 * returns false ends the run with status 1, while a missing node or a late until stores status 3
 * and sets _quit. Once finish has run, step returns the stored status.
 */
#include "automation/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "automation/SceneDump.h"
#include "engine/base/Log.h"
#include "engine/platform/BackgroundVmStart.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "library/GameSession.h"
#include "library/LogTap.h"
#include "platform/HostBridge.h"

namespace host {

namespace {
using Kind = ScriptCommand::Kind;

// Rounds to the nearest frame at 60 a second: 0.5 s gives 30 frames and 0.005 s gives 0. Callers
// must therefore handle a count of 0, even for a time above zero.
int framesFor(float seconds) { return int(std::lround(seconds / ScriptRunner::kFrame)); }

engine::Director* director() { return engine::Director::getInstance(); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Turns a coordinate back into a word for the handler. %g drops trailing zeros and keeps six
// significant digits, so 320.0 becomes "320" and 12.5 stays "12.5".
std::string number(float value) {
    char text[32];
    snprintf(text, sizeof text, "%g", double(value));
    return text;
}
}  // namespace

// _active points into _script, so it is cleared together with the commands; a pointer kept from an
// earlier script would dangle once the vector is refilled.
bool ScriptRunner::load(const std::string& text, const std::string& name, std::string& error) {
    _name = name;
    _script.clear();
    _nextCommand = 0;
    _active = nullptr;
    _quit = _done = false;
    _status = 0;
    return parseScript(text, name, _script, error);
}

// The order matters: an ended game is noticed before another command starts, and _quit is tested
// again after advance because a command may just have set it. No frame runs after a quit, and
// calls after the end change nothing.
int ScriptRunner::step(float dt) {
    if (_done) return _status;
    if (_quit || _session.hasEnded()) return finish();
    if (!_active && !advance()) return finish();
    if (_quit) return finish();
    if (_active) beforeFrame();
    _session.frame(dt);
    if (_active) afterFrame();
    return kRunning;
}

// The shorter of the game's own rest and what is left of the wait, so a rest never runs past the
// wait: 30 frames left cap it at 0.5 s, even if the game could rest for 2 s.
double ScriptRunner::idleTime() const {
    if (_done || _quit || !_active || _active->kind != Kind::Wait) return 0;
    return std::min(_session.idleTime(), double(_framesLeft) * double(kFrame));
}

// An until that timed out has already cleared _active, so its failure is not reported a second
// time here.
int ScriptRunner::finish() {
    _done = true;
    if (_active && _active->kind == Kind::Until && _session.hasEnded()) {
        // What the script waited for can no longer happen: that is a failure too.
        fail(_name + ":" + std::to_string(_active->line) + ": the game ended during until " +
                 _active->words[0] + " " + quoted(_active->words[1]),
             3);
    }
    return _status;
}

// Records the status but does not stop the run. A caller in the middle of a script must also set
// _quit, or the next command would start.
void ScriptRunner::fail(const std::string& message, int status) {
    engine::log("Host: %s", message.c_str());
    fprintf(stderr, "moxalo: %s\n", message.c_str());
    _status = status;
}

// Commands that finish at once run one after the other within a single step, with no frame between
// them; the loop ends when one stays active or asks to quit. Returning true with _quit set is
// normal, and step looks at _quit next.
bool ScriptRunner::advance() {
    while (!_active && !_quit) {
        if (_nextCommand >= _script.size()) return false;
        if (!startCommand(_script[_nextCommand++])) {
            _status = 1;
            return false;
        }
    }
    return true;
}

// Returns false only when a screenshot fails, which advance turns into status 1. A command that
// needs frames leaves its address in _active, so `command` must be an element of _script and not a
// temporary.
bool ScriptRunner::startCommand(const ScriptCommand& command) {
    const auto& n = command.numbers;
    switch (command.kind) {
        case Kind::Wait:
            // A wait that rounds to 0 frames never becomes active, and the next command starts in
            // the same step.
            _framesLeft = _framesTotal = framesFor(n[0]);
            if (_framesLeft > 0) _active = &command;
            return true;
        case Kind::Tap:
            if (!command.words.empty()) {
                if (std::optional<engine::Vec2> at = nodeCentre(command)) {
                    _session.touchBegan(at->x, at->y);
                    _session.touchEnded();
                }
                return true;
            }
            // The finger goes down and up before the next frame runs, so the game gets both
            // touches between two frames.
            _session.touchBegan(n[0], n[1]);
            _session.touchEnded();
            return true;
        case Kind::Press:
        case Kind::Drag:
            if (!command.words.empty()) {
                std::optional<engine::Vec2> at = nodeCentre(command);
                if (!at) return true;
                _session.touchBegan(at->x, at->y);
            } else {
                _session.touchBegan(n[0], n[1]);
            }
            // The seconds are the last number in each form: press has them third, drag fifth, and
            // the node form has no other number.
            _framesLeft = _framesTotal = framesFor(n.back());
            if (_framesLeft > 0) {
                _active = &command;
            } else {
                // With no frames to move over, the finger jumps to the end point before it lifts,
                // so even a drag of 0 s arrives there.
                if (command.kind == Kind::Drag) _session.touchMoved(n[2], n[3]);
                _session.touchEnded();
            }
            return true;
        case Kind::Fingers:
            _session.touchBegan(n[0], n[1], 0);
            _session.touchBegan(n[2], n[3], 1);
            _framesLeft = _framesTotal = framesFor(n.back());
            if (_framesLeft > 0) {
                _active = &command;
            } else {
                // Seven numbers mean that the second finger has a target at n[4], n[5]; with five
                // it stays where it went down.
                if (n.size() == 7) _session.touchMoved(n[4], n[5], 1);
                _session.touchEnded(1);
                _session.touchEnded(0);
            }
            return true;
        case Kind::Key:
            _session.backKey();
            return true;
        case Kind::Screenshot:
            return _session.screenshot(command.words[0]);
        case Kind::Dump:
            for (const std::string& line : dumpScene(director()->getRunningScene()))
                engine::log("%s", line.c_str());
            return true;
        case Kind::Host:
            hostEvent(command.words);
            return true;
        case Kind::Quit:
            _quit = true;
            return true;
        case Kind::Until:
            _untilStart = Steady::now();
            if (command.words[0] == "log") {
                _untilPattern = std::regex(command.words[1]);
                _logSeen = 0;
                LogTap::shared().start();
            }
            // Must be set before the check below, since conditionHolds reads its words through
            // _active. A log condition is first tested after a frame.
            _active = &command;
            // A node that is there already (or already gone) needs no frame.
            if (command.words[0] != "log" && conditionHolds()) {
                engine::log("Host: until %s %s at once", command.words[0].c_str(),
                            quoted(command.words[1]).c_str());
                _active = nullptr;
            }
            return true;
        case Kind::Stats:
            _session.logStats();
            return true;
        case Kind::Click:
            click(n[0], n[1]);
            return true;
        case Kind::Window:
            windowCommand(command);
            return true;
        case Kind::Monkey:
            if (framesFor(n[0]) > 0) startMonkey(command);
            return true;
    }
    return true;
}

void ScriptRunner::beforeFrame() {
    if (_active->kind == Kind::Drag) {
        const auto& n = _active->numbers;
        // Counts the frame about to run, so the finger moves from the first frame on and is at the
        // end point in the last. With 4 frames t is 0.25, 0.5, 0.75 and 1, and the lift follows
        // after that frame.
        float t = float(_framesTotal - _framesLeft + 1) / float(_framesTotal);
        _session.touchMoved(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
    } else if (_active->kind == Kind::Fingers && _active->numbers.size() == 7) {
        const auto& n = _active->numbers;
        float t = float(_framesTotal - _framesLeft + 1) / float(_framesTotal);
        _session.touchMoved(n[2] + (n[4] - n[2]) * t, n[3] + (n[5] - n[3]) * t, 1);
    } else if (_active->kind == Kind::Monkey) {
        // Asked anew each frame, so the monkey's steps fit the window's current size.
        engine::Size size = director()->getWinSize();
        for (const MonkeyStep& step : _monkey->stepsFor(_monkeyFrame, size.width, size.height))
            runMonkeyStep(step);
    }
}

void ScriptRunner::afterFrame() {
    switch (_active->kind) {
        case Kind::Until: {
            // The timeout runs in real time on a steady clock, not in game frames.
            double waited = std::chrono::duration<double>(Steady::now() - _untilStart).count();
            const std::string what = "until " + _active->words[0] + " " + quoted(_active->words[1]);
            // Tested before the timeout, so a condition that comes true in the very frame where
            // the time runs out still counts as success.
            if (conditionHolds()) {
                engine::log("Host: %s after %.2f s", what.c_str(), waited);
                LogTap::shared().stop();
                _active = nullptr;
            } else if (waited >= _active->numbers[0]) {
                char timeout[32];
                snprintf(timeout, sizeof timeout, "%g", double(_active->numbers[0]));
                fail(_name + ":" + std::to_string(_active->line) + ": " + what +
                         " did not happen within " + timeout + " s",
                     3);
                LogTap::shared().stop();
                _active = nullptr;
                _quit = true;
            }
            break;
        }
        case Kind::Monkey:
            // The counter is raised first, so done is asked about the next frame. With 60 frames,
            // counted 0 to 59, the first possible end is at 60; steps still pending then keep the
            // monkey active until they have been played.
            if (_monkey->done(++_monkeyFrame)) {
                engine::log("Monkey: done, %ld gestures", _monkey->gestures());
                _session.endAllTouches();
                // Takes away the guard that startMonkey may have set, so that the game can end
                // again.
                director()->setEndGuard(nullptr);
                _monkey.reset();
                _active = nullptr;
            }
            break;
        default:
            if (--_framesLeft <= 0) finishTimedCommand();
            break;
    }
}

// Lifts whatever the command put down; a wait has nothing to lift. Commands of 0 frames never get
// here and lift their fingers in startCommand.
void ScriptRunner::finishTimedCommand() {
    const ScriptCommand* command = _active;
    _active = nullptr;
    if (command->kind == Kind::Press || command->kind == Kind::Drag) _session.touchEnded();
    if (command->kind == Kind::Fingers) {
        _session.touchEnded(1);  // the second finger lifts first
        _session.touchEnded(0);
    }
}

bool ScriptRunner::conditionHolds() {
    const std::string& condition = _active->words[0];
    const std::string& text = _active->words[1];
    if (condition == "log") {
        std::vector<std::string> fresh = LogTap::shared().since(_logSeen);
        // Moves past all lines fetched, even when an early one matches, so no line is tested
        // twice.
        _logSeen += fresh.size();
        for (const std::string& line : fresh)
            if (std::regex_search(line, _untilPattern)) return true;
        return false;
    }
    bool found = false;
    // Any node of the scene counts, shown or not, in the window or not. A node that satisfies
    // until may therefore still be refused by tap node.
    for (const DumpEntry& entry : dumpEntries(director()->getRunningScene())) {
        if (entry.type.find(text) != std::string::npos ||
            entry.texture.find(text) != std::string::npos ||
            entry.text.find(text) != std::string::npos) {
            found = true;
            break;
        }
    }
    return condition == "node" ? found : !found;
}

// Takes the first match in dump order and does not check whether another node covers its centre.
std::optional<engine::Vec2> ScriptRunner::nodeCentre(const ScriptCommand& command) {
    const std::string& text = command.words[0];
    engine::Size window = director()->getWinSize();
    std::vector<bool> shown;  // per depth: that node and all above it are shown
    for (const DumpEntry& entry : dumpEntries(director()->getRunningScene())) {
        // Cutting the list to this depth drops what was noted for an earlier branch. For depths 0,
        // 1, 2, 1 the second node of depth 1 overwrites the first and forgets its child; a hidden
        // node at depth 1 makes all entries below it count as hidden.
        shown.resize(size_t(entry.depth) + 1);
        shown[size_t(entry.depth)] =
            entry.visible && (entry.depth == 0 || shown[size_t(entry.depth) - 1]);
        bool named = entry.type.find(text) != std::string::npos ||
                     entry.texture.find(text) != std::string::npos ||
                     entry.skeleton.find(text) != std::string::npos ||
                     entry.text.find(text) != std::string::npos;
        if (!named || !shown[size_t(entry.depth)] || entry.box.size.width <= 0 ||
            entry.box.size.height <= 0)
            continue;
        float x = entry.box.getMidX(), y = entry.box.getMidY();
        // The left and bottom edges are inside and the right and top ones outside: in a window 480
        // wide, x may be 0 but not 480.
        if (x < 0 || y < 0 || x >= window.width || y >= window.height) continue;
        engine::log("Host: node %s at %.0f %.0f", quoted(text).c_str(), double(x), double(y));
        return engine::Vec2(x, y);
    }
    const char* verb = command.kind == Kind::Press ? "press" : "tap";
    fail(_name + ":" + std::to_string(command.line) + ": " + verb + " node " + quoted(text) +
             " found no such node in the window",
         3);
    // Ends the run while startCommand still returns true; a false there would make advance replace
    // status 3 with 1.
    _quit = true;
    return std::nullopt;
}

void ScriptRunner::startMonkey(const ScriptCommand& command) {
    // The run's seed and the line make the monkey's choices, so a run replays exactly.
    std::optional<long long> runSeed = _session.seed();
    uint64_t seed = runSeed ? uint64_t(*runSeed) : uint64_t(std::time(nullptr));
    seed = seed * 1000003u + uint64_t(command.line);
    long frames = framesFor(command.numbers[0]);
    bool mayQuit = _monkeyMayQuit = !command.words.empty();
    engine::log("Monkey: %.2f s, seed %lld%s", double(command.numbers[0]),
                static_cast<long long>(seed), mayQuit ? ", may quit" : "");
    _monkey = std::make_unique<Monkey>(seed, frames);
    // Noted before the first gesture, while the starting screen is still shown; onExitPath
    // compares against it for the whole run.
    _monkeyHome = screenType();
    _monkeyFrame = 0;
    // The monkey keeps the run going whatever it taps, unless the script lets it quit.
    if (!mayQuit) director()->setEndGuard([] { return false; });
    _active = &command;
}

void ScriptRunner::runMonkeyStep(const MonkeyStep& step) {
    switch (step.kind) {
        case MonkeyStep::Kind::Down:
            if (_monkeyMayQuit || !onExitPath(step.x, step.y)) {
                _session.touchBegan(step.x, step.y, step.finger);
            } else {
                // Its moves and lift find no finger and do nothing.
                engine::log("Monkey: not on the close button");
            }
            break;
        case MonkeyStep::Kind::Move:
            _session.touchMoved(step.x, step.y, step.finger);
            break;
        case MonkeyStep::Kind::Up:
            _session.touchEnded(step.finger);
            break;
        case MonkeyStep::Kind::Back:
            _session.backKey();
            break;
        case MonkeyStep::Kind::Host:
            // Passes a single word, so only events without arguments can come this way.
            hostEvent({step.event});
            break;
    }
}

// Empty when the scene has no children.
std::string ScriptRunner::screenType() {
    for (const DumpEntry& entry : dumpEntries(director()->getRunningScene()))
        if (entry.depth == 1) return entry.type;
    return "";
}

bool ScriptRunner::onExitPath(float x, float y) {
    // The way out of the game starts at the close button of the screen the monkey
    // started on (the home screen), unless a popup or a screen opened over it (a
    // later node of the same level) covers the button. Other scenes' close buttons
    // lead back and stay in play.
    std::vector<DumpEntry> entries = dumpEntries(director()->getRunningScene());
    engine::Vec2 point(x, y);
    bool onClose = false, home = false;
    for (const DumpEntry& entry : entries) {
        // Entries of depth 2 belong to the last entry of depth 1 before them, so this flag holds
        // until the next one.
        if (entry.depth == 1) home = entry.type == _monkeyHome;
        if (!home || entry.depth != 2 || !entry.visible || !entry.box.containsPoint(point))
            continue;
        // The file name without its folders: "ui/close.png" gives "close.png". With no slash,
        // rfind returns npos and adding 1 wraps to 0, which keeps the whole name.
        std::string picture = entry.texture.substr(entry.texture.rfind('/') + 1);
        // Assigned without leaving the loop, so the last node under the point decides: a plain
        // picture listed after the close button sets this back to false.
        onClose = entry.type.find("Button") != std::string::npos && picture.rfind("close", 0) == 0;
    }
    return onClose;
}

// False when no handler is set, and the callers then do the work themselves.
bool ScriptRunner::handledByHost(const std::vector<std::string>& words) {
    return _handler && _handler(words);
}

// `words` must hold the event's name first; dialog also needs a number that std::stoi can read,
// and push needs two more words.
void ScriptRunner::hostEvent(const std::vector<std::string>& words) {
    // The host's side of a script speaks to a host that is up, with the game's
    // earlier calls to it made.
    engine::BackgroundVmStart::await();
    // The dialog in the window answers as its button would; else the host's.
    if (words[0] == "dialog" && _session.pressDialogButton(std::stoi(words[1]))) return;
    // The handler sees the command as written in the script, with "host" in front, so it can tell
    // events from click and window.
    std::vector<std::string> command{"host"};
    command.insert(command.end(), words.begin(), words.end());
    if (handledByHost(command)) return;
    if (words[0] == "background") {
        _session.enterBackground();
    } else if (words[0] == "foreground") {
        _session.enterForeground();
    } else if (words[0] == "dialog") {
        zq::HostBridge::answerDialog(std::stoi(words[1]));
    } else if (words[0] == "interstitial-show") {
        zq::HostBridge::presentInterstitial();
    } else if (words[0] == "interstitial-dismiss") {
        zq::HostBridge::dismissInterstitial();
    } else if (words[0] == "push") {
        zq::HostBridge::receivePush(words[1], words[2]);
    }
}

void ScriptRunner::click(float x, float y) {
    if (handledByHost({"click", number(x), number(y)})) return;
    // Without a window the window is the scene, one pixel a point.
    float height = director()->getWinSize().height;
    // The click counts y from the top and touches count it from the bottom: at a height of 640, y
    // 100 becomes 540.
    _session.touchBegan(x, height - y);
    _session.touchEnded();
}

void ScriptRunner::windowCommand(const ScriptCommand& command) {
    std::vector<std::string> words{"window"};
    words.insert(words.end(), command.words.begin(), command.words.end());
    if (handledByHost(words)) return;
    // Only logged: the script goes on and its status stays as it was.
    engine::log("Host: no window to change");
}

}  // namespace host
