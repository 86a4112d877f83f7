// Numbers kept as text in the package's storage.
#pragma once

#include <optional>
#include <string>

#include "services/KeyValueStorage.h"

namespace services {

// The number under `key`; nullopt when missing or not a number.
std::optional<double> readNumber(const KeyValueStorage& storage, const std::string& key);
double readNumber(const KeyValueStorage& storage, const std::string& key, double fallback);
// Written so that reading gives back exactly the same double.
void writeNumber(KeyValueStorage& storage, const std::string& key, double value);

}  // namespace services
