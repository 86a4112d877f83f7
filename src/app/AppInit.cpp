#include "app/AppInit.h"

#include "app/AppDelegate.h"
#include "engine/base/Log.h"

extern "C" void moxalo_app_init() {
    engine::log("main: moxalo_app_init");
    // The delegate lives for the rest of the process.
    new AppDelegate();
}
