#include "engine/render/FrameRecorder.h"

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;
}  // namespace

void FrameRecorder::mix(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * kPrime;
}

void FrameRecorder::reset(const Size& size) {
    _size = size;
    _hash = kOffset;
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    mix(&size.width, sizeof size.width);
    mix(&size.height, sizeof size.height);
}

void FrameRecorder::beginFrame(Color4B clear) {
    Command command{Kind::Begin};
    command.colour = clear;
    _commands.push_back(command);
    uint8_t rgba[4] = {clear.r, clear.g, clear.b, clear.a};
    mix(rgba, sizeof rgba);
}

void FrameRecorder::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    Command command{Kind::Triangles};
    command.texture = texture;
    command.firstVertex = int(_vertices.size());
    command.vertexCount = vertexCount;
    command.firstIndex = int(_indices.size());
    command.indexCount = indexCount;
    _commands.push_back(command);
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    _indices.insert(_indices.end(), indices, indices + indexCount);
    uint64_t id[2] = {uint64_t(uintptr_t(texture)), texture ? texture->getGeneration() : 0u};
    mix(id, sizeof id);
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        float numbers[4] = {v.position.x, v.position.y, v.texCoord.x, v.texCoord.y};
        uint8_t rgba[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
        mix(numbers, sizeof numbers);
        mix(rgba, sizeof rgba);
    }
    mix(indices, sizeof(int) * size_t(indexCount));
}

void FrameRecorder::pushClipRect(const Rect& windowRect) {
    Command command{Kind::PushClip};
    command.rect = windowRect;
    _commands.push_back(command);
    float numbers[4] = {windowRect.origin.x, windowRect.origin.y, windowRect.size.width,
                        windowRect.size.height};
    mix(numbers, sizeof numbers);
}

void FrameRecorder::popClipRect() {
    _commands.push_back(Command{Kind::PopClip});
    uint8_t pop = 0xC1;
    mix(&pop, 1);
}

void FrameRecorder::replay(Renderer& target) const {
    for (const Command& command : _commands) {
        switch (command.kind) {
            case Kind::Begin:
                target.beginFrame(command.colour);
                break;
            case Kind::Triangles:
                target.drawTriangles(command.texture, &_vertices[size_t(command.firstVertex)],
                                     command.vertexCount, &_indices[size_t(command.firstIndex)],
                                     command.indexCount);
                break;
            case Kind::PushClip:
                target.pushClipRect(command.rect);
                break;
            case Kind::PopClip:
                target.popClipRect();
                break;
        }
    }
}

}  // namespace engine
