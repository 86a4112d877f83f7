// The library's start-up hook. A host calls it once after loading the library;
// it creates the application delegate, which the engine then drives.
#pragma once

extern "C" void moxalo_app_init();
