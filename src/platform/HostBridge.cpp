#include "platform/HostBridge.h"

#include <moxalo/BuildSettings.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "platform/Ads.h"
#include "platform/Helper.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_velbrook_zqhelper_Helper_sharedOnDialogBoxCallback(JNIEnv*, jclass,
                                                                                   jint);
JNIEXPORT void JNICALL
Java_com_velbrook_zqhelper_Helper_sharedSetLastLocalNotificationText(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_velbrook_zqads_Ads_sharedOnWillPresentInterstitial(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_velbrook_zqads_Ads_sharedOnDidDismissInterstitial(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_velbrook_zqads_Ads_sharedOnVideoRewardReceived(JNIEnv*, jclass,
                                                                               jint, jint);
JNIEXPORT void JNICALL Java_com_velbrook_zqads_Ads_sharedOnPushKeyReceived(JNIEnv*, jclass, jstring,
                                                                           jstring);
}

using engine::JniHelper;

namespace zq {
namespace {

bool gHostPresent = false;

JNINativeMethod native(const char* name, const char* signature, void* function) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), function};
}

void noHost(const std::string& why) {
    gHostPresent = false;
    engine::log("HostBridge: no host is present (%s); host calls do nothing", why.c_str());
}

}  // namespace

const std::vector<JNINativeMethod>& HostBridge::helperNatives() {
    static const std::vector<JNINativeMethod> methods{
        native(
            "sharedOnDialogBoxCallback", "(I)V",
            reinterpret_cast<void*>(&Java_com_velbrook_zqhelper_Helper_sharedOnDialogBoxCallback)),
        native("sharedSetLastLocalNotificationText", "(Ljava/lang/String;)V",
               reinterpret_cast<void*>(
                   &Java_com_velbrook_zqhelper_Helper_sharedSetLastLocalNotificationText)),
    };
    return methods;
}

const std::vector<JNINativeMethod>& HostBridge::adsNatives() {
    static const std::vector<JNINativeMethod> methods{
        native(
            "sharedOnWillPresentInterstitial", "()V",
            reinterpret_cast<void*>(&Java_com_velbrook_zqads_Ads_sharedOnWillPresentInterstitial)),
        native(
            "sharedOnDidDismissInterstitial", "()V",
            reinterpret_cast<void*>(&Java_com_velbrook_zqads_Ads_sharedOnDidDismissInterstitial)),
        native("sharedOnVideoRewardReceived", "(II)V",
               reinterpret_cast<void*>(&Java_com_velbrook_zqads_Ads_sharedOnVideoRewardReceived)),
        native("sharedOnPushKeyReceived", "(Ljava/lang/String;Ljava/lang/String;)V",
               reinterpret_cast<void*>(&Java_com_velbrook_zqads_Ads_sharedOnPushKeyReceived)),
    };
    return methods;
}

std::string HostBridge::defaultJarPath() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return moxalo::settings::kHostJarName;
    // Beside the program in a build tree, with the game's other data once installed.
    std::filesystem::path built = program.parent_path() / moxalo::settings::kHostJarName;
    std::filesystem::path installed =
        program.parent_path() / ".." / "share" / "moxalo" / moxalo::settings::kHostJarName;
    if (access(built.c_str(), R_OK) != 0 && access(installed.c_str(), R_OK) == 0)
        return installed.lexically_normal().string();
    return built.string();
}

bool HostBridge::startDesktopHost(const std::string& jarPath, bool headless,
                                  bool (*registerHostNatives)()) {
    if (access(jarPath.c_str(), R_OK) != 0) {
        noHost("no host classes at " + jarPath);
        return false;
    }
    std::vector<std::string> options{
        std::string("-Dmoxalo.headless=") + (headless ? "true" : "false"),
        "-Djava.awt.headless=true"};
    if (!JniHelper::startEmbeddedVm(jarPath, options)) {
        noHost("no Java VM");
        return false;
    }
    if (!registerNatives() || !registerHostNatives || !registerHostNatives()) {
        noHost("the host classes in " + jarPath + " do not match the library");
        return false;
    }
    gHostPresent = true;
    engine::log("HostBridge: desktop host started with %s%s", jarPath.c_str(),
                headless ? " (headless)" : "");
    return true;
}

void HostBridge::runWithoutHost() { noHost("started without a host"); }

bool HostBridge::isHostPresent() { return gHostPresent; }

bool HostBridge::registerNatives() {
    const auto& helper = helperNatives();
    const auto& ads = adsNatives();
    bool helperOk = JniHelper::registerNatives(Helper::kClassName, helper.data(),
                                               static_cast<int>(helper.size()));
    bool adsOk =
        JniHelper::registerNatives(Ads::kClassName, ads.data(), static_cast<int>(ads.size()));
    return helperOk && adsOk;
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
