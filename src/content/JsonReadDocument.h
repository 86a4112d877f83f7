// The reader of the game's scrambled JSON data files (the animal catalogue, the
// jigsaw layouts).
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace Game {

// The document of the scrambled file at `path` (found through the asset search
// paths). A missing, empty or unreadable file gives a null value; a malformed one
// gives what the parser built before it stopped. Comments are accepted.
Json::Value jsonReadDocument(const std::string& path);

// The same for bytes already in memory; `bytes` is unscrambled in place.
Json::Value jsonParseScrambledData(std::vector<unsigned char>& bytes);

}  // namespace Game
