// The two folders the desktop game runs on, settled before anything starts:
//   - the writable directory (--data-dir, else $XDG_DATA_HOME/moxalo, else
//     $HOME/.local/share/moxalo), created if needed and held for the process's life
//     by an advisory lock on its .moxalo.lock file, so that one game at a time uses
//     it: a second copy would share the store and the voice packs mid-update;
//   - the asset tree (--assets, else the one beside the program: <bin>/../assets in
//     a build tree, <bin>/../share/moxalo/assets once installed), which must be a
//     folder holding the game's data and string tables.
// A folder that cannot be used is a clear error and a non-zero exit, never a game
// that runs on with nothing saved or nothing to show.
#pragma once

#include <string>

namespace host {

class GameFolders {
public:
    static constexpr int kBadFolder = 2;  // exit status: unusable folder
    static constexpr int kInUse = 4;      // exit status: another copy holds the directory

    GameFolders() = default;
    ~GameFolders();
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    // 0, or kBadFolder / kInUse with `error` set.
    int takeDataDirectory(const std::string& option, std::string& error);
    // The asset tree a program in `programDirectory` uses without --assets: the
    // build tree's <bin>/../assets when it is a folder, else the installed
    // <bin>/../share/moxalo/assets (which the library then judges).
    static std::string defaultAssetTree(const std::string& programDirectory);

    const std::string& dataDirectory() const { return _dataDirectory; }

private:
    std::string _dataDirectory;
    int _lockFd = -1;  // open for the process's life; closing it gives the lock back
};

}  // namespace host
