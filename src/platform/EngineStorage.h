// The package's storage over the engine's durable key-value store (the store of
// the writable directory), so the package's state persists with the game's.
#pragma once

#include "services/KeyValueStorage.h"

namespace zq {

class EngineStorage : public services::KeyValueStorage {
public:
    std::optional<std::string> getValue(const std::string& key) const override;
    void setValue(const std::string& key, const std::string& value) override;
    void removeValue(const std::string& key) override;
    void flush() override;
};

}  // namespace zq
