// Told by the download manager when a sound-pack download starts, progresses
// (overall percentage, 0 to 100) and ends. A failed download ends with
// onDownloadingFinished() too; an observer that must tell the two apart asks
// DownloadManager::isSoundPackInstalled. Observers register with
// DownloadManager::addObserver and remove themselves before they are destroyed.
#pragma once

namespace Game {

class DownloadManagerObserver {
public:
    virtual ~DownloadManagerObserver() = default;
    virtual void onDownloadingStarted() {}
    virtual void onDownloadingFinished() {}
    virtual void onDownloadProgression(float percent) { (void)percent; }
};

}  // namespace Game
