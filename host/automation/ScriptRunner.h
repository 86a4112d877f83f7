// Runs an automation script (see AutomationScript.h) against the game session, one
// frame at a time: starts the commands due, carries timed ones (wait, press, drag,
// fingers, until, monkey) over their frames, and reports the run's exit status.
// Commands that belong to the host (host events, clicks, window changes) go to the
// host's handler first; what it leaves is done here as a headless host would.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "automation/AutomationScript.h"
#include "automation/Monkey.h"
#include "engine/math/Geometry.h"

namespace host {

class GameSession;

class ScriptRunner {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kRunning = -1;

    // Returns true when the host carried the command out.
    using Handler = std::function<bool(const std::vector<std::string>& words)>;

    explicit ScriptRunner(GameSession& session) : _session(session) {}

    // False, with `error` naming the line, for a bad script.
    bool load(const std::string& text, const std::string& name, std::string& error);
    void setHandler(Handler handler) { _handler = std::move(handler); }

    // The commands due now and one frame of `dt`: kRunning, or the exit status (0
    // after the last line or when the game ended, 1 after a failing command, 3 when
    // an `until` timed out or could no longer happen).
    int step(float dt);
    // Whether an `until` waits: the host then paces frames at real time.
    bool wantsRealTime() const { return _active && _active->kind == ScriptCommand::Kind::Until; }
    // While a `wait` counts frames in which the game has nothing to do, their
    // seconds (moxalo_script_idle_time); 0 otherwise.
    double idleTime() const;

private:
    bool advance();
    bool startCommand(const ScriptCommand& command);
    void beforeFrame();
    void afterFrame();
    void finishTimedCommand();
    // The status once the loop stops.
    int finish();

    bool conditionHolds();
    // tap/press node TEXT: the centre of the first shown node so named whose centre
    // is in the window; none: the script fails (status 3).
    std::optional<engine::Vec2> nodeCentre(const ScriptCommand& command);
    void startMonkey(const ScriptCommand& command);
    void runMonkeyStep(const MonkeyStep& step);
    // Whether a finger at x,y would start on the way out of the game.
    bool onExitPath(float x, float y);
    // The class of the running scene's first child: the screen shown.
    std::string screenType();

    void hostEvent(const std::vector<std::string>& words);
    void click(float x, float y);
    void windowCommand(const ScriptCommand& command);
    bool handledByHost(const std::vector<std::string>& words);
    void fail(const std::string& message, int status);

    GameSession& _session;
    Handler _handler;
    std::string _name;
    std::vector<ScriptCommand> _script;
    size_t _nextCommand = 0;
    const ScriptCommand* _active = nullptr;
    int _framesLeft = 0, _framesTotal = 0;
    bool _quit = false;
    bool _done = false;
    int _status = 0;

    using Steady = std::chrono::steady_clock;
    Steady::time_point _untilStart;
    std::regex _untilPattern;
    size_t _logSeen = 0;

    std::unique_ptr<Monkey> _monkey;
    long _monkeyFrame = 0;
    bool _monkeyMayQuit = false;
    std::string _monkeyHome;
};

}  // namespace host
