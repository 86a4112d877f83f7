// Where the store's file lives beyond the process. On the desktop the file system
// keeps a committed transaction; in a browser the files are in memory and the page
// copies them to its lasting storage: it is told after every commit.
#pragma once

#include <string>

namespace engine {

void storeCommitted(const std::string& path);

}  // namespace engine
