/*
 * Maps each kind of update event to a fixed text equal to its enumerator's name, for example for
 * log lines. It uses no state, and the returned strings are literals that last for the whole
 * program, so callers must not free them.
 */
#include "engine/update/AssetUpdateEvent.h"

namespace engine {

const char* AssetUpdateEvent::kindName(Kind kind) {
    switch (kind) {
        case Kind::NoLocalManifest:
            return "NoLocalManifest";
        case Kind::ManifestDownloadFailed:
            return "ManifestDownloadFailed";
        case Kind::ManifestParseFailed:
            return "ManifestParseFailed";
        case Kind::NewVersionFound:
            return "NewVersionFound";
        case Kind::AlreadyUpToDate:
            return "AlreadyUpToDate";
        case Kind::Progress:
            return "Progress";
        case Kind::AssetUpdated:
            return "AssetUpdated";
        case Kind::AssetError:
            return "AssetError";
        case Kind::UpdateFinished:
            return "UpdateFinished";
        case Kind::UpdateFailed:
            return "UpdateFailed";
        case Kind::DecompressError:
            return "DecompressError";
        case Kind::PackVerified:
            return "PackVerified";
        case Kind::PackDamaged:
            return "PackDamaged";
    }
    // Reached only by a value that matches no case, such as an integer cast to Kind, so the result
    // is never null.
    return "?";
}

}  // namespace engine
