// Told by the download manager when a sound-pack download starts, progresses
// (overall percentage, 0 to 100) and ends. A failed download ends with
// onDownloadingFinished() too; an observer that must tell the two apart asks
// DownloadManager::isSoundPackInstalled. A download that ends for good without
// its pack (nothing more will be retried) is also told with
// onDownloadingFailed(), after onDownloadingFinished(). Observers register with
// DownloadManager::addObserver and remove themselves before they are destroyed.
#pragma once

#include "core/LanguageType.h"

namespace Game {

class DownloadManagerObserver {
public:
    virtual ~DownloadManagerObserver() = default;
    virtual void onDownloadingStarted() {}
    virtual void onDownloadingFinished() {}
    virtual void onDownloadProgression(float percent) { (void)percent; }
    virtual void onDownloadingFailed(LanguageType language) { (void)language; }
};

}  // namespace Game
