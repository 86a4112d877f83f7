// Where the package keeps what must outlive the process: string values under string
// keys. The game hands the engine's durable store in (through an adapter); tests and
// an uninitialised package use MemoryStorage.
#pragma once

#include <optional>
#include <string>

namespace services {

class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    virtual std::optional<std::string> getValue(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, const std::string& value) = 0;
    virtual void removeValue(const std::string& key) = 0;
    // Makes every change so far durable.
    virtual void flush() = 0;
};

}  // namespace services
