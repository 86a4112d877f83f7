/*
 * Changes what a slot shows and restores its setup pose, which also goes through setAttachment to
 * keep the deformation in step.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

Slot::Slot(const SlotData& data, int index, Bone& bone, Skeleton& skeleton)
    : _data(&data), _index(index), _bone(&bone), _skeleton(&skeleton), _color(data.color) {}

void Slot::setAttachment(const Attachment* attachment) {
    // Setting the attachment already shown keeps its deformation.
    if (attachment == _attachment) return;
    _attachment = attachment;
    _deform.clear();
}

void Slot::setToSetupPose() {
    _color = _data->color;
    setAttachment(_data->attachmentName.empty()
                      ? nullptr
                      : _skeleton->getAttachment(_index, _data->attachmentName));
}

}  // namespace engine
