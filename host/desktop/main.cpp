// moxalo: the desktop host of the game.
#include <unistd.h>

#include <cstdio>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"

#if defined(__SANITIZE_ADDRESS__)
// The embedded JVM's threads make the leak checker's exit-time tracer crash; the
// sanitizer build keeps checking memory errors here and leaves leak checks to the
// test programs, which link the VM in a way the checker can follow.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(argc, argv, options, error)) {
        fprintf(stderr, "moxalo: %s\n%s", error.c_str(), host::hostUsage());
        return 2;
    }
    if (options.version) {
        printf("moxalo %s\n", MOXALO_VERSION);
        return 0;
    }
    if (options.help) {
        fputs(host::hostUsage(), stdout);
        return 0;
    }
    int status = 0;
    bool startedVm = false;
    {
        host::DesktopHost game(std::move(options));
        status = game.run();
        startedVm = game.startedVm();
    }
    // The game is shut down and its store closed. The embedded VM is never destroyed
    // (that would wait for every thread of the host classes), so the process ends
    // here, before the library's statics go while the VM's threads may still call in.
    if (startedVm) {
        fflush(nullptr);
        _exit(status);
    }
    return status;
}
