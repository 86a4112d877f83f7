/*
 * Creates the online service's wrapper on first use; after releaseShared the next shared call
 * makes a new, uninitialised one.
 */
#include "platform/SWHighway.h"

namespace zq {
namespace {
SWHighway* gShared = nullptr;
}

SWHighway* SWHighway::shared() {
    if (!gShared) gShared = new SWHighway();
    return gShared;
}

void SWHighway::releaseShared() {
    delete gShared;
    gShared = nullptr;
}

void SWHighway::init(const std::string& gameKey, const std::string& environmentKey) {
    _service.initialize(gameKey, environmentKey);
}

}  // namespace zq
