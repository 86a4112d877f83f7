/*
 * Keeps attachments in a map ordered by slot index and then name, so different slots can use the
 * same attachment name.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

void Skin::addAttachment(int slotIndex, const std::string& name,
                         std::unique_ptr<Attachment> attachment) {
    _attachments[Key(slotIndex, name)] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = _attachments.find(Key(slotIndex, name));
    return it == _attachments.end() ? nullptr : it->second.get();
}

}  // namespace engine
