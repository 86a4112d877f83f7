// A named set of attachments, each under (slot index, attachment name). The skin
// owns its attachments.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/skeleton/Attachment.h"

namespace engine {

class Skin {
public:
    using Key = std::pair<int, std::string>;

    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }
    // Replaces an attachment of the same key.
    void addAttachment(int slotIndex, const std::string& name,
                       std::unique_ptr<Attachment> attachment);
    // Null when the skin has none under that key.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    const std::map<Key, std::unique_ptr<Attachment>>& getAttachments() const {
        return _attachments;
    }

private:
    std::string _name;
    std::map<Key, std::unique_ptr<Attachment>> _attachments;
};

}  // namespace engine
