// The test programs link the game in rather than load libmoxalo, so their VM cannot
// bind the host classes' natives by name: these register the same exported functions
// on the classes instead, as the VM would have bound them.
#pragma once

#include <jni.h>

#include <iterator>

#include "engine/platform/JniHelper.h"

extern "C" {
void Java_com_velbrook_zqhelper_Helper_sharedOnDialogBoxCallback(JNIEnv*, jclass, jint);
void Java_com_velbrook_zqhelper_Helper_sharedSetLastLocalNotificationText(JNIEnv*, jclass, jstring);
void Java_com_velbrook_zqads_Ads_sharedOnWillPresentInterstitial(JNIEnv*, jclass);
void Java_com_velbrook_zqads_Ads_sharedOnDidDismissInterstitial(JNIEnv*, jclass);
void Java_com_velbrook_zqads_Ads_sharedOnVideoRewardReceived(JNIEnv*, jclass, jint, jint);
void Java_com_velbrook_zqads_Ads_sharedOnPushKeyReceived(JNIEnv*, jclass, jstring, jstring);
}

namespace testing_support {

inline JNINativeMethod nativeMethod(const char* name, const char* signature, void* function) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), function};
}

// The six natives of the two host classes; false when a class or method is missing.
inline bool linkGameNatives() {
    const JNINativeMethod helper[] = {
        nativeMethod(
            "sharedOnDialogBoxCallback", "(I)V",
            reinterpret_cast<void*>(&Java_com_velbrook_zqhelper_Helper_sharedOnDialogBoxCallback)),
        nativeMethod("sharedSetLastLocalNotificationText", "(Ljava/lang/String;)V",
                     reinterpret_cast<void*>(
                         &Java_com_velbrook_zqhelper_Helper_sharedSetLastLocalNotificationText)),
    };
    const JNINativeMethod ads[] = {
        nativeMethod(
            "sharedOnWillPresentInterstitial", "()V",
            reinterpret_cast<void*>(&Java_com_velbrook_zqads_Ads_sharedOnWillPresentInterstitial)),
        nativeMethod(
            "sharedOnDidDismissInterstitial", "()V",
            reinterpret_cast<void*>(&Java_com_velbrook_zqads_Ads_sharedOnDidDismissInterstitial)),
        nativeMethod(
            "sharedOnVideoRewardReceived", "(II)V",
            reinterpret_cast<void*>(&Java_com_velbrook_zqads_Ads_sharedOnVideoRewardReceived)),
        nativeMethod("sharedOnPushKeyReceived", "(Ljava/lang/String;Ljava/lang/String;)V",
                     reinterpret_cast<void*>(&Java_com_velbrook_zqads_Ads_sharedOnPushKeyReceived)),
    };
    bool helperOk = engine::JniHelper::registerNatives("com/velbrook/zqhelper/Helper", helper,
                                                       int(std::size(helper)));
    bool adsOk =
        engine::JniHelper::registerNatives("com/velbrook/zqads/Ads", ads, int(std::size(ads)));
    return helperOk && adsOk;
}

}  // namespace testing_support
