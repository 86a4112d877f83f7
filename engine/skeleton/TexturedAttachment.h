// An attachment drawn with a region of an atlas page: its vertices come with page
// texture coordinates and a triangle list.
#pragma once

#include <vector>

#include "engine/math/Geometry.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/TextureAtlas.h"

namespace engine {

class Texture2D;

class TexturedAttachment : public Attachment {
public:
    const std::string& getPath() const { return _path; }
    const TextureAtlas::Region& getRegion() const { return *_region; }
    // The page texture, or null when the page image could not be loaded. Owned by
    // the atlas, which the skeleton data keeps alive.
    Texture2D* getTexture() const { return _texture; }
    // Page texture coordinates (0..1 from the page's top-left), two per vertex.
    const std::vector<float>& getUVs() const { return _uvs; }
    // Vertex indices, three per triangle, all below the vertex count.
    const std::vector<int>& getTriangles() const { return _triangles; }
    const Color4F& getColor() const { return _color; }

protected:
    // `regionUVs` are 0..1 within the region's image, from its top-left.
    TexturedAttachment(std::string name, AttachmentType type, int worldVerticesLength,
                       std::string path, const TextureAtlas::Region& region, Texture2D* texture,
                       const std::vector<float>& regionUVs, std::vector<int> triangles,
                       Color4F color);

private:
    std::string _path;
    const TextureAtlas::Region* _region;
    Texture2D* _texture;
    std::vector<float> _uvs;
    std::vector<int> _triangles;
    Color4F _color;
};

}  // namespace engine
