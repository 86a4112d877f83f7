#include "platform/EngineStorage.h"

#include "engine/storage/KeyValueStore.h"

namespace zq {

// The store is looked up on every call: it follows the writable directory.
std::optional<std::string> EngineStorage::getValue(const std::string& key) const {
    auto* store = engine::KeyValueStore::getInstance();
    if (!store->hasKey(key)) return std::nullopt;
    return store->getStringForKey(key);
}

void EngineStorage::setValue(const std::string& key, const std::string& value) {
    engine::KeyValueStore::getInstance()->setStringForKey(key, value);
}

void EngineStorage::removeValue(const std::string& key) {
    engine::KeyValueStore::getInstance()->deleteValueForKey(key);
}

void EngineStorage::flush() { engine::KeyValueStore::getInstance()->flush(); }

}  // namespace zq
