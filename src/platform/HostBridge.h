// Connects the game's bridge to a host that the program itself provides: the desktop
// host starts an embedded VM with the host classes, which then reach the library's
// exported natives by name, and the automation commands play the host's side. A host
// that loads the library into its own VM (JNI_OnLoad) finds the natives the same way;
// nothing here is called then.
#pragma once

#include <string>

namespace zq {

class HostBridge {
public:
    // The jar of host classes next to the running program (a build tree), else the
    // one installed with the game's data, <bin>/../share/moxalo/.
    static std::string defaultJarPath();

    // Starts the embedded VM with `jarPath` on its class path, in the background,
    // then `linkNatives` makes the natives of the host classes reachable from them
    // (the library has the VM load it, so they bind by name; false when that fails).
    // `headless` tells the host classes to show and open nothing. Until the host is
    // up, the game's host calls wait for it (see engine::BackgroundVmStart). On any
    // failure (no jar, no VM, natives out of reach) the game runs without a host, and
    // one log line says so. False only when the jar is missing: nothing was started.
    static bool startDesktopHost(const std::string& jarPath, bool headless, bool (*linkNatives)());
    // Once a frame, before it: takes the host when its start is done. With
    // `waitForHost` (a run on the frame clock, from its second frame on) it waits for
    // the start, so the host's answers come at the same frame on every machine.
    static void beforeFrame(bool waitForHost);
    // For --no-host: one log line that no host is present; host calls stay no-ops.
    static void runWithoutHost();
    static bool isHostPresent();

    // Automation commands, each a call of the desktop host class, which answers
    // through the real native callback (no-ops without a host):
    //   host dialog N           -> answerDialog(N)
    //   host interstitial-show  -> presentInterstitial()
    //   host interstitial-dismiss -> dismissInterstitial()
    //   host push KEY VALUE     -> receivePush(KEY, VALUE)
    static void answerDialog(int button);
    static void presentInterstitial();
    static void dismissInterstitial();
    static void receivePush(const std::string& key, const std::string& value);
};

}  // namespace zq
