// Told when the user has allowed local notifications (zq::Helper).
#pragma once

namespace zq {

class HelperObserver {
public:
    virtual ~HelperObserver() = default;
    virtual void onLocalNotificationPermissionGranted() {}
};

}  // namespace zq
