/*
 * Records the renderer calls of one frame, finds which pixels can differ from another recorded
 * frame, and replays either the whole frame or just those regions. Recording copies vertices and
 * indices into flat arrays, and gives each draw a hash, a pixel box and, for plain opaque quads,
 * the box it surely covers. Comparing two recorders then needs mostly hashes and boxes. The order
 * is reset, the recorded calls, changedRegions against the last frame's recorder, then
 * replayRegions, which relies on the count of unchanged leading draws (_stableDraws) that
 * changedRegions leaves behind.
 */
#include "engine/render/FrameRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

// An FNV-1a style step: xor a byte in, then multiply, wrapping modulo 2^64. The result depends on
// byte order and position, so the same draws in another order hash differently. A size of 0
// returns the hash unchanged, which lets calls be chained.
uint64_t mixInto(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
    return hash;
}
}  // namespace

void FrameRecorder::mix(const void* data, size_t size) { _hash = mixInto(_hash, data, size); }

// Must come before a frame is recorded, or its commands pile up behind the old ones. The size goes
// into the hash first, so equal draws on targets of different sizes do not give equal frame
// hashes.
void FrameRecorder::reset(const Size& size) {
    _size = size;
    _hash = kOffset;
    _bounded = true;
    _stableDraws = 0;
    _commands.clear();
    _draws.clear();
    _vertices.clear();
    _indices.clear();
    _clips.clear();
    mix(&size.width, sizeof size.width);
    mix(&size.height, sizeof size.height);
}

void FrameRecorder::beginFrame(Color4B clear) {
    Command command{};
    command.kind = Kind::Begin;
    command.colour = clear;
    _commands.push_back(command);
    _clips.clear();
    // Colours are hashed from a plain byte array, so the hash depends on the four channels and not
    // on how the struct is laid out.
    uint8_t rgba[4] = {clear.r, clear.g, clear.b, clear.a};
    mix(rgba, sizeof rgba);
}

void FrameRecorder::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
    // An empty draw leaves no trace: no command, no entry in _draws and no change to the hash.
    if (vertexCount <= 0 || indexCount <= 0) return;
    Command command{};
    command.kind = Kind::Triangles;
    command.texture = texture;
    command.generation = texture ? texture->getGeneration() : 0u;
    // Offsets, not pointers: _vertices and _indices may reallocate as later draws are appended,
    // which would leave pointers dangling.
    command.firstVertex = int(_vertices.size());
    command.vertexCount = vertexCount;
    command.firstIndex = int(_indices.size());
    command.indexCount = indexCount;
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    _indices.insert(_indices.end(), indices, indices + indexCount);

    uint64_t hash = kOffset;
    // The generation is hashed beside the address, so a texture whose generation has moved on
    // makes a different draw even when the pointer is the same.
    uint64_t id[2] = {uint64_t(uintptr_t(texture)), texture ? texture->getGeneration() : 0u};
    hash = mixInto(hash, id, sizeof id);
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    bool finite = true;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        float numbers[4] = {v.position.x, v.position.y, v.texCoord.x, v.texCoord.y};
        uint8_t rgba[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
        hash = mixInto(hash, numbers, sizeof numbers);
        hash = mixInto(hash, rgba, sizeof rgba);
        // Tracked apart from the minimum and maximum because std::min and std::max with these
        // argument orders drop a NaN silently, and the bounds would then look sound.
        finite = finite && std::isfinite(v.position.x) && std::isfinite(v.position.y);
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    hash = mixInto(hash, indices, sizeof(int) * size_t(indexCount));
    // The clip in force decides which of those pixels are touched.
    if (!_clips.empty()) {
        // The clip goes into the draw's own hash, so changedRegions can compare draws alone and
        // need not look at the push and pop commands. Geometry wholly outside the clip leaves a
        // minimum above its maximum, a box with nothing in it.
        const Rect& clip = _clips.back();
        float numbers[4] = {clip.origin.x, clip.origin.y, clip.size.width, clip.size.height};
        hash = mixInto(hash, numbers, sizeof numbers);
        minX = std::max(minX, clip.getMinX());
        minY = std::max(minY, clip.getMinY());
        maxX = std::min(maxX, clip.getMaxX());
        maxY = std::min(maxY, clip.getMaxY());
    }
    command.hash = hash;
    {
        // The clip in whole pixels, rounded outwards and held to the target; with no clip open it
        // is the whole target. addChangedTriangles limits its triangle boxes to it.
        int width = int(std::ceil(_size.width)), height = int(std::ceil(_size.height));
        command.clip = {0, 0, width, height};
        if (!_clips.empty()) {
            const Rect& clip = _clips.back();
            command.clip = {std::max(0, int(std::floor(clip.getMinX()))),
                            std::max(0, int(std::floor(clip.getMinY()))),
                            std::min(width, int(std::ceil(clip.getMaxX()))),
                            std::min(height, int(std::ceil(clip.getMaxY())))};
        }
    }
    if (finite) command.cover = opaqueBox(texture, vertices, vertexCount, indices, indexCount);
    // Tested before the casts below, since converting a float outside the range of int is
    // undefined. One such draw makes changedRegions refuse this frame, and the next one compared
    // against it.
    if (!finite || std::max(std::fabs(minX), std::fabs(maxX)) > 1e7f ||
        std::max(std::fabs(minY), std::fabs(maxY)) > 1e7f) {
        // No sane bounds: such a frame is drawn whole.
        _bounded = false;
    } else {
        // A pixel of margin all round for rounding at the edges.
        command.bounds = {int(std::floor(minX)) - 1, int(std::floor(minY)) - 1,
                          int(std::ceil(maxX)) + 1, int(std::ceil(maxY)) + 1};
    }
    int width = int(std::ceil(_size.width)), height = int(std::ceil(_size.height));
    Box& box = command.bounds;
    // Held to the target, so a draw off its edge gets an inverted box: at x 900 to 950 on a target
    // 800 wide, x0 is 899 and x1 is 800, and touches rejects it.
    box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width),
           std::min(box.y1, height)};
    // Must run before the push below, while size() is still the index the new command will get.
    _draws.push_back(_commands.size());
    _commands.push_back(command);
    mix(&hash, sizeof hash);
}

// The pixels this draw surely hides, or an empty box when that cannot be shown. An empty answer
// costs only extra redrawing, while a box too large would let changedRegions drop a change that is
// visible.
FrameRecorder::Box FrameRecorder::opaqueBox(const Texture2D* texture, const Vertex* vertices,
                                            int vertexCount, const int* indices,
                                            int indexCount) const {
    // The quad of Renderer::drawQuad: bottom-left, bottom-right, top-left, top-right.
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    if (vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return {};
    for (int i = 0; i < 4; ++i)
        if (vertices[i].color.a != 255) return {};
    if (texture && !texture->isOpaque()) return {};
    const Vec2 &p0 = vertices[0].position, &p1 = vertices[1].position, &p2 = vertices[2].position,
               &p3 = vertices[3].position;
    // Sides must be parallel to the axes, as a rotated quad does not fill its bounding box.
    // Mirrored quads pass, because the minimum and maximum below sort the corners.
    if (p0.y != p1.y || p2.y != p3.y || p0.x != p2.x || p1.x != p3.x) return {};
    float minX = std::min(p0.x, p1.x), maxX = std::max(p0.x, p1.x);
    float minY = std::min(p0.y, p2.y), maxY = std::max(p0.y, p2.y);
    if (!_clips.empty()) {
        const Rect& clip = _clips.back();
        minX = std::max(minX, clip.getMinX());
        minY = std::max(minY, clip.getMinY());
        maxX = std::min(maxX, clip.getMaxX());
        maxY = std::min(maxY, clip.getMaxY());
    }
    // Only the pixels well inside (a pixel of margin for the edges' rounding and
    // filtering), up to the target's edges where the quad reaches them.
    float width = std::ceil(_size.width), height = std::ceil(_size.height);
    // Inside the target, x from 10.5 to 50.5 gives 12 to 49: 11 + 1 and 50 - 1. A narrow quad from
    // 10 to 12 gives 11 to 11, which covers nothing.
    Box box{minX <= 0 ? 0 : int(std::ceil(minX)) + 1, minY <= 0 ? 0 : int(std::ceil(minY)) + 1,
            maxX >= width ? int(width) : int(std::floor(maxX)) - 1,
            maxY >= height ? int(height) : int(std::floor(maxY)) - 1};
    return box.empty() ? Box{} : box;
}

// The command keeps the rectangle as given, because the target nests it again on replay; _clips
// keeps the nested result, which is what the draws recorded here are cut to.
void FrameRecorder::pushClipRect(const Rect& windowRect) {
    Command command{};
    command.kind = Kind::PushClip;
    command.rect = windowRect;
    _commands.push_back(command);
    float numbers[4] = {windowRect.origin.x, windowRect.origin.y, windowRect.size.width,
                        windowRect.size.height};
    mix(numbers, sizeof numbers);
    // Nested as the renderers nest them.
    _clips.push_back(_clips.empty() ? windowRect : nestClip(windowRect, _clips.back()));
}

void FrameRecorder::popClipRect() {
    Command command{};
    command.kind = Kind::PopClip;
    _commands.push_back(command);
    if (!_clips.empty()) _clips.pop_back();
    // A pop has no data of its own, so a fixed byte marks its place in the frame's hash. A pop
    // with no clip open is still recorded and hashed.
    uint8_t pop = 0xC1;
    mix(&pop, 1);
}

// The colour of the first beginFrame recorded, or transparent black when there was none.
Color4B FrameRecorder::clearColour() const {
    for (const Command& command : _commands)
        if (command.kind == Kind::Begin) return command.colour;
    return Color4B(0, 0, 0, 0);
}

void FrameRecorder::replay(Renderer& target) const {
    replayInto(target, nullptr, 0, _draws.size());
}

// Boxes are half open, so sharing an edge is not touching: 0 to 10 and 10 to 20 have no pixel in
// common.
bool FrameRecorder::touches(const Command& command, const Box& region) {
    const Box& bounds = command.bounds;
    return !bounds.empty() && bounds.x1 > region.x0 && region.x1 > bounds.x0 &&
           bounds.y1 > region.y0 && region.y1 > bounds.y0;
}

// Replays the draws numbered firstDraw up to but not including endDraw, and with a region only
// those that touch it. The numbers count draws as _draws does, not commands.
void FrameRecorder::replayInto(Renderer& target, const Box* region, size_t firstDraw,
                               size_t endDraw) const {
    size_t draw = 0;
    for (const Command& command : _commands) {
        switch (command.kind) {
            case Kind::Begin:
                // With a region, replayRegions has already called beginRegion with the clear
                // colour, so the frame must not be begun again.
                if (!region) target.beginFrame(command.colour);
                break;
            case Kind::Triangles: {
                // Counted before the skips below, so the number stays in step with _draws.
                size_t index = draw++;
                if (index < firstDraw || index >= endDraw) break;
                if (region && !touches(command, *region)) break;
                target.drawTriangles(command.texture, &_vertices[size_t(command.firstVertex)],
                                     command.vertexCount, &_indices[size_t(command.firstIndex)],
                                     command.indexCount);
                break;
            }
            case Kind::PushClip:
                // Clips are replayed even when the draws around them are skipped; otherwise later
                // draws would run under the wrong clip and pushes and pops would not pair.
                target.pushClipRect(command.rect);
                break;
            case Kind::PopClip:
                target.popClipRect();
                break;
        }
    }
}

// Adds a box while keeping the list free of boxes that overlap or touch, so areas can be summed
// without counting a pixel twice. `most` must be at least 1, since a merge needs two boxes.
void FrameRecorder::addRegion(std::vector<Box>& boxes, Box box, size_t most) {
    if (box.empty()) return;
    auto unite = [](const Box& a, const Box& b) {
        return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                   std::max(a.y1, b.y1)};
    };
    auto area = [](const Box& b) { return int64_t(b.x1 - b.x0) * (b.y1 - b.y0); };
    // Overlapping or touching regions become one.
    for (size_t i = 0; i < boxes.size();) {
        const Box& other = boxes[i];
        if (box.x0 <= other.x1 && other.x0 <= box.x1 && box.y0 <= other.y1 && other.y0 <= box.y1) {
            box = unite(box, other);
            boxes.erase(boxes.begin() + std::ptrdiff_t(i));
            // The grown box may now reach one that was passed over earlier, so the scan starts
            // again. Each merge removes an entry, so this ends.
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(box);
    // Too many: merge the two whose union adds the least.
    while (boxes.size() > most) {
        size_t bestA = 0, bestB = 1;
        int64_t bestGrowth = INT64_MAX;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                // The pixels the union takes in that neither box had: two 10 by 10 boxes side by
                // side with a gap of 10 have a union of 300, so the growth is 100.
                int64_t growth = area(unite(boxes[a], boxes[b])) - area(boxes[a]) - area(boxes[b]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        Box merged = unite(boxes[bestA], boxes[bestB]);
        // bestB is the higher index and goes first; erasing bestA first would shift it.
        boxes.erase(boxes.begin() + std::ptrdiff_t(bestB));
        boxes.erase(boxes.begin() + std::ptrdiff_t(bestA));
        // The union may overlap other boxes, so it goes through the full insertion. Two boxes left
        // and at most one returns, so the recursion ends.
        addRegion(boxes, merged, most);
    }
}

template <typename Add>
bool FrameRecorder::addChangedTriangles(const FrameRecorder& last, const Command& was,
                                        const Command& now, Add&& add) const {
    // Triangles can be paired only when texture, counts, clip and indices agree. Every false
    // return comes before the first call of add, so the caller gets no partial list.
    if (was.texture != now.texture || was.generation != now.generation ||
        was.vertexCount != now.vertexCount || was.indexCount != now.indexCount ||
        was.clip.x0 != now.clip.x0 || was.clip.y0 != now.clip.y0 || was.clip.x1 != now.clip.x1 ||
        was.clip.y1 != now.clip.y1)
        return false;
    const int* oldIndices = &last._indices[size_t(was.firstIndex)];
    const int* newIndices = &_indices[size_t(now.firstIndex)];
    if (!std::equal(oldIndices, oldIndices + now.indexCount, newIndices)) return false;
    const Vertex* oldVertices = &last._vertices[size_t(was.firstVertex)];
    const Vertex* newVertices = &_vertices[size_t(now.firstVertex)];
    // The indices are about to be used as subscripts into both vertex runs, so each is checked
    // against the vertex count first.
    for (int t = 0; t < now.indexCount; ++t)
        if (newIndices[t] < 0 || newIndices[t] >= now.vertexCount) return false;
    auto sameVertex = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.texCoord == b.texCoord && a.color == b.color;
    };
    auto boxOf = [&](const Vertex* vertices, const int* triangle) {
        float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (int k = 0; k < 3; ++k) {
            const Vec2& p = vertices[size_t(triangle[k])].position;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        const Box& clip = now.clip;
        return Box{std::max(int(std::floor(minX)) - 1, clip.x0),
                   std::max(int(std::floor(minY)) - 1, clip.y0),
                   std::min(int(std::ceil(maxX)) + 1, clip.x1),
                   std::min(int(std::ceil(maxY)) + 1, clip.y1)};
    };
    for (int t = 0; t + 2 < now.indexCount; t += 3) {
        const int* triangle = newIndices + t;
        if (sameVertex(oldVertices[triangle[0]], newVertices[triangle[0]]) &&
            sameVertex(oldVertices[triangle[1]], newVertices[triangle[1]]) &&
            sameVertex(oldVertices[triangle[2]], newVertices[triangle[2]]))
            continue;
        // Both places count: the old one has to show what lay beneath, the new one has to be
        // painted.
        add(boxOf(oldVertices, triangle));
        add(boxOf(newVertices, triangle));
    }
    return true;
}

// False means the whole frame must be drawn, and leaves regions empty. True with no regions means
// that no visible change was found. It also sets _stableDraws for replayRegions.
bool FrameRecorder::changedRegions(const FrameRecorder& last, std::vector<Rect>& regions,
                                   size_t most) {
    regions.clear();
    _stableDraws = 0;
    if (_size != last._size || !_bounded || !last._bounded) return false;
    if (!(clearColour() == last.clearColour())) return false;

    // Draws the two have in common at the start and at the end are the same
    // picture; between them, draws that pair up one for one count where they
    // differ, and otherwise every draw in between counts.
    const std::vector<Command>& was = last._commands;
    const std::vector<Command>& now = _commands;
    const std::vector<size_t>& a = last._draws;
    const std::vector<size_t>& b = _draws;
    auto same = [&](size_t i, size_t j) { return was[a[i]].hash == now[b[j]].hash; };
    size_t n = a.size(), m = b.size(), prefix = 0, suffix = 0;
    while (prefix < n && prefix < m && same(prefix, prefix)) ++prefix;
    // The suffix stops where the prefix ended, so no draw is counted in both. With A B C before
    // and A X B C now, the prefix is 1 and the suffix 2, which leaves no old draw and only X to
    // account for.
    while (suffix < n - prefix && suffix < m - prefix && same(n - 1 - suffix, m - 1 - suffix))
        ++suffix;
    _stableDraws = prefix;
    // Regions snap outwards to a grid, so that a picture that moves a little
    // keeps its region (and the picture kept under it) from frame to frame.
    int width = int(std::ceil(_size.width)), height = int(std::ceil(_size.height));
    auto snapped = [&](Box box) {
        if (box.empty()) return box;
        auto down = [](int v) {
            // Integer division rounds towards zero, so negatives need their own formula to round
            // down: with a grid of 16, -5 gives -16, where plain division would give 0.
            return v >= 0 ? v / kGrid * kGrid : -((-v + kGrid - 1) / kGrid) * kGrid;
        };
        return Box{std::max(down(box.x0), 0), std::max(down(box.y0), 0),
                   std::min(down(box.x1 + kGrid - 1), width),
                   std::min(down(box.y1 + kGrid - 1), height)};
    };
    // The draws after every change are the same in both frames: what one of them
    // paints over opaquely looks the same in both whatever changed below it.
    std::vector<Box> covers;
    // Only draws of the common suffix qualify, as a cover has to be painted in both frames and
    // after the last change.
    for (size_t j = m - suffix; j < m; ++j)
        if (!now[b[j]].cover.empty()) covers.push_back(now[b[j]].cover);
    // The box is tested before it is snapped, since the snapped margin holds no change. One cover
    // must contain it whole; a box hidden by two covers together is still added.
    auto add = [&](std::vector<Box>& into, const Box& box) {
        for (const Box& cover : covers)
            if (box.x0 >= cover.x0 && box.y0 >= cover.y0 && box.x1 <= cover.x1 &&
                box.y1 <= cover.y1)
                return;
        addRegion(into, snapped(box), most);
    };
    std::vector<Box> boxes;
    if (n == m) {
        auto areaOf = [](const std::vector<Box>& list) {
            int64_t total = 0;
            for (const Box& box : list) total += int64_t(box.x1 - box.x0) * (box.y1 - box.y0);
            return total;
        };
        for (size_t i = prefix; i < n - suffix; ++i) {
            // Draws in the middle can still match their partner, as when only the first and last
            // of five changed.
            if (same(i, i)) continue;
            std::vector<Box> whole, parts;
            add(whole, was[a[i]].bounds);
            add(whole, now[b[i]].bounds);
            // The moved triangles alone where they take much less than the whole
            // draw (each region redraws every draw that touches it).
            bool fine = addChangedTriangles(last, was[a[i]], now[b[i]],
                                            [&](const Box& box) { add(parts, box); }) &&
                        2 * areaOf(parts) < areaOf(whole);
            for (const Box& box : fine ? parts : whole) addRegion(boxes, box, most);
        }
    } else {
        // With unequal counts there is no pairing, so every middle draw of both frames counts, at
        // its old or new place.
        for (size_t i = prefix; i < n - suffix; ++i) add(boxes, was[a[i]].bounds);
        for (size_t j = prefix; j < m - suffix; ++j) add(boxes, now[b[j]].bounds);
    }
    // Regions over half the target are cheaper drawn as one whole frame.
    int64_t area = 0;
    for (const Box& box : boxes) area += int64_t(box.x1 - box.x0) * (box.y1 - box.y0);
    // On an 800 by 600 target the limit is 240000 pixels; exactly half still goes by regions.
    if (double(area) > 0.5 * double(_size.width) * double(_size.height)) return false;
    for (const Box& box : boxes)
        regions.emplace_back(float(box.x0), float(box.y0), float(box.x1 - box.x0),
                             float(box.y1 - box.y0));
    return true;
}

// Expects the regions of the last changedRegions call on this recorder, made after recording,
// because _stableDraws must belong to the same frame.
void FrameRecorder::replayRegions(Renderer& target, const std::vector<Rect>& regions) const {
    Color4B clear = clearColour();
    for (const Rect& region : regions) {
        // The regions were made from whole pixels, so rounding gives back the integers they came
        // from.
        Box box{int(std::lround(region.getMinX())), int(std::lround(region.getMinY())),
                int(std::lround(region.getMaxX())), int(std::lround(region.getMaxY()))};
        target.beginRegion(clear, region);
        // The draws before the first one that changed paint the same picture as
        // in the last frame: a renderer that kept it under this region puts it
        // back in one copy, else they are drawn and it may keep what they drew.
        uint64_t key = mixInto(kOffset, &box, sizeof box);
        uint8_t rgba[4] = {clear.r, clear.g, clear.b, clear.a};
        key = mixInto(key, rgba, sizeof rgba);
        bool under = false;
        for (size_t i = 0; i < _stableDraws; ++i) {
            const Command& command = _commands[_draws[i]];
            if (!touches(command, box)) continue;
            under = true;
            // The key covers the box, the clear colour and the stable draws touching this region,
            // in order. A kept picture therefore stays usable when a stable draw elsewhere
            // changes.
            key = mixInto(key, &command.hash, sizeof command.hash);
        }
        // With no stable draw under the region, the clear from beginRegion is the whole underlay,
        // so nothing is looked up or kept.
        if (!under || !target.restoreUnderlay(key, region)) {
            replayInto(target, &box, 0, _stableDraws);
            // Must come before the changing draws are replayed, or they would become part of the
            // kept picture.
            if (under) target.keepUnderlay(key, region);
        }
        // Runs to the end and not just over the changed draws, because the unchanged ones after
        // them must be painted on top again.
        replayInto(target, &box, _stableDraws, _draws.size());
    }
}

}  // namespace engine
