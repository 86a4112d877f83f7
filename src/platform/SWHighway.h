// The wrapper of the package's online service.
#pragma once

#include <string>

#include "services/OnlineService.h"

namespace zq {

// Holds one online service behind a shared instance made on demand; init forwards both keys to it,
// and callers read it through a const reference.
class SWHighway {
public:
    static SWHighway* shared();
    static void releaseShared();
    virtual ~SWHighway() = default;

    void init(const std::string& gameKey, const std::string& environmentKey);
    const services::OnlineService& getService() const { return _service; }

private:
    SWHighway() = default;

    services::OnlineService _service;
};

}  // namespace zq
