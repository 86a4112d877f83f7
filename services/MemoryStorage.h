// A key-value storage that lives as long as the object: for a package that was
// given no durable storage, and for tests.
#pragma once

#include <map>

#include "services/KeyValueStorage.h"

namespace services {

class MemoryStorage : public KeyValueStorage {
public:
    std::optional<std::string> getValue(const std::string& key) const override {
        auto it = _values.find(key);
        if (it == _values.end()) return std::nullopt;
        return it->second;
    }
    void setValue(const std::string& key, const std::string& value) override {
        _values[key] = value;
    }
    void removeValue(const std::string& key) override { _values.erase(key); }
    void flush() override { ++_flushes; }

    size_t size() const { return _values.size(); }
    int flushes() const { return _flushes; }

private:
    std::map<std::string, std::string> _values;
    int _flushes = 0;
};

}  // namespace services
