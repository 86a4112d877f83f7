#include <emscripten.h>

#include "engine/storage/StoreSync.h"

namespace engine {

// The page saves the store's folder to the browser's lasting storage (soon, once for
// a burst of commits).
void storeCommitted(const std::string& path) {
    EM_ASM({ Module.moxaloStoreCommitted&& Module.moxaloStoreCommitted(UTF8ToString($0)); },
           path.c_str());
}

}  // namespace engine
