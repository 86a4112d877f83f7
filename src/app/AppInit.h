// The library's start-up hook. A host calls it once after loading the library;
// it creates the application delegate, which the engine then drives.
#pragma once

// Exported from the shared library whatever the default visibility of its objects.
extern "C" __attribute__((visibility("default"))) void moxalo_app_init();
