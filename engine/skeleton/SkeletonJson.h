// Reads skeleton JSON into skeleton data, resolving textured attachments against
// an atlas.
//
// The document: "bones" (parents listed before children), "slots" in draw order,
// "skins" (skin -> slot -> attachment name -> attachment; "default" is the skin
// every lookup falls back to), "events" and "animations". Attachment types are
// "region" (the default), "boundingbox", "mesh" and "skinnedmesh"; a region is
// found in the atlas under the attachment's "path", else its "name", else its key.
// Every key frame has a "time" and an optional "curve": "linear", "stepped" or
// [cx1, cy1, cx2, cy2].
//
// Errors: nothing is produced and getError() says what went wrong, naming the
// file: an unreadable file, malformed JSON, a value of the wrong type, a missing
// bone, slot, attachment or atlas region, an index out of range, key frames out
// of time order.
#pragma once

#include <memory>
#include <string>

namespace engine {

class SkeletonData;
class TextureAtlas;

class SkeletonJson {
public:
    // `atlas` may be null for skeletons without textured attachments.
    explicit SkeletonJson(std::shared_ptr<const TextureAtlas> atlas) : _atlas(std::move(atlas)) {}

    // Multiplies every length and position read (bones, attachments, translate and
    // deform keys); rotations and scale factors stay as they are.
    void setScale(float scale) { _scale = scale; }
    float getScale() const { return _scale; }

    // Parses JSON text; `name` stands for the file in error messages.
    std::shared_ptr<SkeletonData> readSkeletonData(const std::string& json,
                                                   const std::string& name);
    // Reads the file at `path` through the file utilities (search paths apply).
    std::shared_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);
    // The same for a scrambled file: every byte is XOR-ed with `key` before parsing.
    std::shared_ptr<SkeletonData> readSkeletonDataFile(const std::string& path, unsigned char key);

    // Empty after a successful read.
    const std::string& getError() const { return _error; }

private:
    std::shared_ptr<SkeletonData> readFile(const std::string& path, const unsigned char* key);

    std::shared_ptr<const TextureAtlas> _atlas;
    float _scale = 1;
    std::string _error;
};

}  // namespace engine
