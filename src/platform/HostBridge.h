// Connects the game's bridge to a host that the program itself provides: the desktop
// host starts an embedded VM with the host classes, the natives are registered, and
// the automation commands play the host's side. On a device the host loads the
// library instead (JNI_OnLoad) and finds the exported natives by name; nothing here
// is called then.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace zq {

class HostBridge {
public:
    // The jar of host classes next to the running program (a build tree), else the
    // one installed with the game's data, <bin>/../share/moxalo/.
    static std::string defaultJarPath();

    // Starts the embedded VM with `jarPath` on its class path and registers the six
    // exported natives and, through `registerHostNatives` (the host program's own
    // function, false when its class is missing), the desktop host's. `headless` tells
    // the host classes to show and open nothing. On any failure (no jar, no VM, classes
    // missing) the game runs without a host, and one log line says so.
    static bool startDesktopHost(const std::string& jarPath, bool headless,
                                 bool (*registerHostNatives)());
    // For --no-host: one log line that no host is present; host calls stay no-ops.
    static void runWithoutHost();
    static bool isHostPresent();

    // Registers the six exported natives on the two host classes of the running VM;
    // false when a class or a native method of the right signature is missing.
    static bool registerNatives();
    // The native methods registered on each class, with the exported functions.
    static const std::vector<JNINativeMethod>& helperNatives();
    static const std::vector<JNINativeMethod>& adsNatives();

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
