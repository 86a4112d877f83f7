/*
 * Keeps one registry-owned instance that passes both keys to the service unchanged; a pointer from
 * shared() must not be used after releaseShared().
 */
#include "platform/SWHighway.h"

#include "engine/base/ServiceRegistry.h"

namespace zq {

SWHighway* SWHighway::shared() {
    return engine::ServiceRegistry::obtain<SWHighway>(
               [] { return std::shared_ptr<SWHighway>(new SWHighway()); })
        .get();
}

void SWHighway::releaseShared() { engine::ServiceRegistry::release<SWHighway>(); }

void SWHighway::init(const std::string& gameKey, const std::string& environmentKey) {
    _service.initialize(gameKey, environmentKey);
}

}  // namespace zq
