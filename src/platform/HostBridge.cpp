/*
 * Finds the jar of host classes, starts a Java VM with it in the background and forwards
 * automation commands to static Java methods. startDesktopHost only begins the start; the outcome
 * reaches gHostPresent through a completion callback, which beforeFrame gives a chance to run once
 * a frame. isHostPresent waits for that outcome before it reads the flag.
 */
#include "platform/HostBridge.h"

#include <moxalo/BuildSettings.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "platform/Ads.h"
#include "platform/Helper.h"

using engine::JniHelper;

namespace zq {
namespace {

bool gHostPresent = false;

void noHost(const std::string& why) {
    gHostPresent = false;
    engine::log("HostBridge: no host is present (%s); host calls do nothing", why.c_str());
}

}  // namespace

std::string HostBridge::defaultJarPath() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without the link the bare file name is returned, which resolves against the working
    // directory.
    if (error) return moxalo::settings::kHostJarName;
    // Beside the program in a build tree, with the game's other data once installed.
    std::filesystem::path built = program.parent_path() / moxalo::settings::kHostJarName;
    // For a program at /opt/game/bin/app this is /opt/game/bin/../share/moxalo/ plus the jar name,
    // which lexically_normal shortens to /opt/game/share/moxalo/.
    std::filesystem::path installed =
        program.parent_path() / ".." / "share" / "moxalo" / moxalo::settings::kHostJarName;
    // The installed jar wins only when the one beside the program is unreadable. With neither
    // readable, the path beside the program is returned, and startDesktopHost then rejects it.
    if (access(built.c_str(), R_OK) != 0 && access(installed.c_str(), R_OK) == 0)
        return installed.lexically_normal().string();
    return built.string();
}

bool HostBridge::startDesktopHost(const std::string& jarPath, bool headless,
                                  bool (*linkNatives)()) {
    if (access(jarPath.c_str(), R_OK) != 0) {
        noHost("no host classes at " + jarPath);
        return false;
    }
    std::vector<std::string> options{
        std::string("-Dmoxalo.headless=") + (headless ? "true" : "false"),
        "-Djava.awt.headless=true"};
    using Outcome = engine::BackgroundVmStart::Outcome;
    // A null linkNatives counts as a failed link. Both lambdas copy what they use, because the
    // start can go on after this function has returned.
    engine::BackgroundVmStart::begin(
        jarPath, options, [linkNatives] { return linkNatives && linkNatives(); },
        [jarPath, headless](Outcome outcome) {
            if (outcome == Outcome::NoVm) return noHost("no Java VM");
            if (outcome == Outcome::NotPrepared)
                return noHost("the host classes in " + jarPath +
                              " cannot reach the library's natives");
            gHostPresent = true;
            engine::log("HostBridge: desktop host started with %s%s", jarPath.c_str(),
                        headless ? " (headless)" : "");
        });
    return true;
}

void HostBridge::runWithoutHost() { noHost("started without a host"); }

void HostBridge::beforeFrame(bool waitForHost) {
    if (waitForHost)
        engine::BackgroundVmStart::await();
    else
        engine::BackgroundVmStart::completeIfDone();
}

bool HostBridge::isHostPresent() {
    // The start's callback settles the flag, so reading it without this wait could report no host
    // while one is still coming up.
    engine::BackgroundVmStart::await();
    return gHostPresent;
}

void HostBridge::answerDialog(int button) {
    JniHelper::callStaticVoidMethod(Helper::kClassName, "answerDialog", "(I)V", button);
}

void HostBridge::presentInterstitial() {
    JniHelper::callStaticVoidMethod(Ads::kClassName, "presentInterstitial", "()V");
}

void HostBridge::dismissInterstitial() {
    JniHelper::callStaticVoidMethod(Ads::kClassName, "dismissInterstitial", "()V");
}

void HostBridge::receivePush(const std::string& key, const std::string& value) {
    JniHelper::callStaticVoidMethod(Ads::kClassName, "receivePush",
                                    "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}

}  // namespace zq
