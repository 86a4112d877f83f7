#include "content/JsonReadDocument.h"

#include <climits>
#include <exception>

#include "content/EncryptDecrypt.h"
#include "engine/platform/FileUtils.h"

namespace Game {

Json::Value jsonReadDocument(const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    std::vector<unsigned char> bytes;
    if (!fullPath.empty()) bytes = files->getDataFromFile(fullPath);
    return jsonParseScrambledData(bytes);
}

Json::Value jsonParseScrambledData(std::vector<unsigned char>& bytes) {
    Json::Value document;  // null
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return document;
    encryptDecrypt(bytes.data(), int(bytes.size()));
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    Json::Reader reader;
    try {
        // Success is not asked: a damaged file yields what could be read.
        reader.parse(begin, begin + bytes.size(), document, true);
    } catch (const std::exception&) {
        // Nesting deeper than the parser allows: nothing of it is trusted.
        document = Json::Value();
    }
    return document;
}

}  // namespace Game
