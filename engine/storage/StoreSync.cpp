#include "engine/storage/StoreSync.h"

namespace engine {

// The file system already holds the commit.
void storeCommitted(const std::string&) {}

}  // namespace engine
