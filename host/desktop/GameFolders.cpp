#include "desktop/GameFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace host {

GameFolders::~GameFolders() {
    if (_lockFd >= 0) close(_lockFd);
}

int GameFolders::takeDataDirectory(const std::string& option, std::string& error) {
    std::string path = option;
    if (path.empty()) {
        const char* xdg = getenv("XDG_DATA_HOME");
        const char* home = getenv("HOME");
        if (xdg && *xdg) {
            path = std::string(xdg) + "/moxalo";
        } else if (home && *home) {
            path = std::string(home) + "/.local/share/moxalo";
        } else {
            error =
                "neither HOME nor XDG_DATA_HOME is set: say where the game keeps its data "
                "with --data-dir DIR";
            return kBadFolder;
        }
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!fs::is_directory(path, ec)) {
        error = "the data directory " + path + " is not a folder that can be made or used";
        return kBadFolder;
    }
    _dataDirectory = fs::absolute(path, ec).string();
    std::string lockPath = _dataDirectory + "/.moxalo.lock";
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "the data directory " + _dataDirectory + " cannot be written (" + strerror(errno) +
                "): choose another with --data-dir DIR";
        return kBadFolder;
    }
    // A record lock over the whole file, the kind the Java launcher's FileChannel lock
    // takes too, so either host sees the other (flock and record locks do not meet).
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &whole) != 0) {
        int why = errno;
        close(fd);
        if (why == EACCES || why == EAGAIN) {
            error = "another copy of the game is running on " + _dataDirectory +
                    "; close it first, or give this one its own --data-dir";
            return kInUse;
        }
        error = "cannot lock the data directory " + _dataDirectory + ": " + strerror(why);
        return kBadFolder;
    }
    // The lock file may be there from an earlier run while the folder itself no
    // longer takes new files (the store needs its journal beside it): try one.
    std::string probe = _dataDirectory + "/.moxalo-write-check-XXXXXX";
    int probeFd = mkstemp(probe.data());
    if (probeFd < 0) {
        int why = errno;
        close(fd);
        error = "the data directory " + _dataDirectory + " cannot be written (" + strerror(why) +
                "): choose another with --data-dir DIR";
        return kBadFolder;
    }
    close(probeFd);
    unlink(probe.c_str());
    _lockFd = fd;
    return 0;
}

std::string GameFolders::defaultAssetTree(const std::string& programDirectory) {
    std::error_code ec;
    fs::path built = fs::path(programDirectory) / ".." / "assets";
    if (fs::is_directory(built, ec)) return built.lexically_normal().string();
    return (fs::path(programDirectory) / ".." / "share" / "moxalo" / "assets")
        .lexically_normal()
        .string();
}

}  // namespace host
