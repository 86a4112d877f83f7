#include "engine/skeleton/TexturedAttachment.h"

namespace engine {

TexturedAttachment::TexturedAttachment(std::string name, AttachmentType type,
                                       int worldVerticesLength, std::string path,
                                       const TextureAtlas::Region& region, Texture2D* texture,
                                       const std::vector<float>& regionUVs,
                                       std::vector<int> triangles, Color4F color)
    : Attachment(std::move(name), type, worldVerticesLength),
      _path(std::move(path)),
      _region(&region),
      _texture(texture),
      _triangles(std::move(triangles)),
      _color(color) {
    // A region stored turned clockwise has the image's left edge along the top
    // of its page rectangle: image point (s, t) lies at (1 - t, s) of that rectangle.
    float du = region.u2 - region.u, dv = region.v2 - region.v;
    _uvs.resize(regionUVs.size());
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        float s = regionUVs[i], t = regionUVs[i + 1];
        if (region.rotate) {
            _uvs[i] = region.u + (1 - t) * du;
            _uvs[i + 1] = region.v + s * dv;
        } else {
            _uvs[i] = region.u + s * du;
            _uvs[i + 1] = region.v + t * dv;
        }
    }
}

}  // namespace engine
