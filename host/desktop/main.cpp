// moxalo: the desktop host of the game.
#include <cstdio>

#include "desktop/DesktopHost.h"
#include "desktop/HostOptions.h"

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(argc, argv, options, error)) {
        fprintf(stderr, "moxalo: %s\n%s", error.c_str(), host::hostUsage());
        return 2;
    }
    if (options.help) {
        fputs(host::hostUsage(), stdout);
        return 0;
    }
    return host::DesktopHost(std::move(options)).run();
}
