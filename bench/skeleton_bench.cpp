// Skeleton runtime costs, each beside a baseline, reported as the counters
// baseline_us and ratio:
//   LoadAnimalSkeleton  against reading the same file, unscrambling it and parsing
//                       it with jsoncpp (what any loader must do at least);
//                       the monkey of the Animal Fun play screen (from the asset
//                       tree built next to this program; a generated skeleton of
//                       that size when there is none) from its scrambled file and
//                       plain atlas to its first drawn pose: read, unscramble,
//                       parse, build the node, start the idle loop, advance 0.05 s
//                       and draw;
//   Pose2000Bones       against the same frame done bare (BarePose): sampling
//                       the same key frames of the same timelines with the same
//                       curves, the bones' local and world transforms, and every
//                       attachment vertex; one frame of 2,000 animated bones,
//                       each with an 8-vertex mesh (every fourth a region):
//                       advance, pose, and compute and draw every vertex.
// Page textures are in the texture cache beforehand, as they are after the first
// skeleton of a screen.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Curve.h"
#include "engine/skeleton/EncryptDecrypt.h"
#include "engine/skeleton/SkeletonNode.h"
#include "moxalo/BuildSettings.h"

using namespace engine;

namespace {

constexpr unsigned char kKey = 0x3c;

// Counts what would be drawn, so that nothing is optimised away.
class NullRenderer : public Renderer {
public:
    Size getTargetSize() const override { return {1600, 800}; }
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    void drawTriangles(Texture2D*, const Vertex* v, int count, const int*,
                       int indexCount) override {
        vertices += count;
        indices += indexCount;
        if (count > 0) last = v[count - 1].position.x;
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    long vertices = 0, indices = 0;
    float last = 0;
};

Json::Value key(float time, const char* field, float value, bool bezier) {
    Json::Value k;
    k["time"] = time;
    k[field] = value;
    if (bezier) {
        for (float c : {0.25f, 0.1f, 0.75f, 0.9f}) k["curve"].append(c);
    }
    return k;
}

Json::Value mesh(int vertices, float radius) {
    Json::Value m;
    m["type"] = "mesh";
    m["path"] = "part";
    for (int i = 0; i < vertices; ++i) {
        float a = float(i) / float(vertices) * 6.2831853f;
        m["vertices"].append(radius * std::cos(a));
        m["vertices"].append(radius * std::sin(a));
        m["uvs"].append(0.5f + 0.5f * std::cos(a));
        m["uvs"].append(0.5f + 0.5f * std::sin(a));
    }
    for (int i = 1; i + 1 < vertices; ++i) {
        m["triangles"].append(0);
        m["triangles"].append(i);
        m["triangles"].append(i + 1);
    }
    m["hull"] = vertices;
    return m;
}

// `bones` bones in chains of `chain` below one root, a slot per bone (meshes of
// `meshVertices` vertices, every fourth a region), and `animations` animations
// keying every bone's rotation, and every other bone's translation and scale.
std::string skeletonJson(int bones, int chain, int meshVertices, int animations) {
    Json::Value root;
    Json::Value r;
    r["name"] = "root";
    root["bones"].append(r);
    for (int i = 0; i < bones; ++i) {
        Json::Value b;
        b["name"] = "b" + std::to_string(i);
        b["parent"] = i % chain == 0 ? "root" : "b" + std::to_string(i - 1);
        int link = i / chain;
        b["x"] = i % chain == 0 ? float(link) * 3 : 12.0f;
        b["rotation"] = float((i * 37) % 90) - 45;
        b["length"] = 12;
        root["bones"].append(b);
        Json::Value s;
        s["name"] = "s" + std::to_string(i);
        s["bone"] = b["name"];
        s["attachment"] = "a";
        root["slots"].append(s);
        Json::Value attachment =
            i % 4 == 3 ? Json::Value(Json::objectValue) : mesh(meshVertices, 6);
        if (i % 4 == 3) {
            attachment["path"] = "part";
            attachment["width"] = 12;
            attachment["height"] = 12;
        }
        root["skins"]["default"][s["name"].asString()]["a"] = attachment;
    }
    const char* names[] = {"defualt",    "head_tap",    "body_tap",  "leg_tap",
                           "left_swipe", "right_swipe", "top_swipe", "down_swipe"};
    for (int a = 0; a < animations; ++a) {
        Json::Value& anim = root["animations"][names[a % 8]];
        for (int i = 0; i < bones; ++i) {
            Json::Value& timelines = anim["bones"]["b" + std::to_string(i)];
            for (int k = 0; k <= 4; ++k) {
                float t = float(k) * 0.25f;
                timelines["rotate"].append(
                    key(t, "angle", float((k * 13 + i + a) % 40) - 20, k % 2 == 0));
                if (i % 2 == 0) {
                    Json::Value move = key(t, "x", float(k % 3), false);
                    move["y"] = float(k % 2);
                    timelines["translate"].append(move);
                    Json::Value grow = key(t, "x", 1 + 0.05f * float(k % 2), true);
                    grow["y"] = 1.0f;
                    timelines["scale"].append(grow);
                }
            }
        }
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root);
}

class Files {
public:
    Files(const std::string& name, const std::string& json) {
        _dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        std::string scrambled = json;
        encryptDecrypt(reinterpret_cast<unsigned char*>(scrambled.data()), int(scrambled.size()),
                       kKey);
        jsonPath = (_dir / "animal.json").string();
        atlasPath = (_dir / "animal.atlas").string();
        std::ofstream(jsonPath, std::ios::binary) << scrambled;
        std::ofstream(atlasPath)
            << "animal.png\nsize: 64,64\nfilter: Linear,Linear\npart\n  xy: 0,0\n  size: 32,32\n";
        TextureCache::getInstance()->addTexture(
            (_dir / "animal.png").string(),
            Texture2D::createWithPixels(64, 64, std::vector<uint8_t>(size_t(64) * 64 * 4, 200)));
        AutoreleasePool::current().drain();
    }
    ~Files() { std::filesystem::remove_all(_dir); }
    std::string jsonPath, atlasPath;

private:
    std::filesystem::path _dir;
};

// The least any runtime must do for one frame of the skeleton skeletonJson(bones,
// chain, meshVertices, 1) builds, on plain structs: sample the same key frames
// (a binary search for the key, the same curve solve (engine::Curve) and the
// same interpolation, with the short way round for angles) of every bone's
// timelines, make each bone's local transform from its rotation, position and
// scale, concatenate it with its parent's, and transform every attachment
// vertex by its bone's world transform.
class BarePose {
public:
    BarePose(int bones, int chain, int meshVertices) : _chain(chain) {
        Curve bezier = Curve::bezier(0.25f, 0.1f, 0.75f, 0.9f);
        for (int i = 0; i < bones; ++i) {
            BoneTrack track;
            int link = i / chain;
            track.setupX = i % chain == 0 ? float(link) * 3 : 12.0f;
            track.setupRotation = float((i * 37) % 90) - 45;
            for (int k = 0; k <= 4; ++k) {
                float t = float(k) * 0.25f;
                Curve curve = k % 2 == 0 ? bezier : Curve::linear();
                track.rotate.add(t, float((k * 13 + i) % 40) - 20, 0, curve);
                if (i % 2 == 0) {
                    track.translate.add(t, float(k % 3), float(k % 2), Curve::linear());
                    track.scale.add(t, 1 + 0.05f * float(k % 2), 1, curve);
                }
            }
            track.vertices = i % 4 == 3 ? 4 : meshVertices;
            _tracks.push_back(std::move(track));
        }
        for (int i = 0; i < meshVertices; ++i) {
            float a = float(i) / float(meshVertices) * 6.2831853f;
            _local.push_back({6 * std::cos(a), 6 * std::sin(a)});
        }
        _world.resize(size_t(bones) + 1);
    }

    // One frame at `time` (seconds into the one-second loop); returns a vertex
    // coordinate so that nothing is optimised away.
    float pose(float time) {
        float last = 0;
        for (size_t i = 0; i < _tracks.size(); ++i) {
            const BoneTrack& track = _tracks[i];
            float rotation = track.setupRotation + track.rotate.sample(time, true).x;
            Vec2 move = track.translate.empty() ? Vec2::ZERO : track.translate.sample(time, false);
            Vec2 scale = track.scale.empty() ? Vec2(1, 1) : track.scale.sample(time, false);
            float radians = rotation * 3.14159265f / 180;
            float c = std::cos(radians), s = std::sin(radians);
            AffineTransform local{c * scale.x, s * scale.x,           -s * scale.y,
                                  c * scale.y, track.setupX + move.x, move.y};
            size_t parent = int(i) % _chain == 0 ? 0 : i;  // world[0] is the root
            _world[i + 1] = _world[parent].concat(local);  // local first, then the parent
            const AffineTransform& world = _world[i + 1];
            for (int v = 0; v < track.vertices; ++v) {
                Vec2 p = world.apply(_local[size_t(v) % _local.size()]);
                last += p.x + p.y;
            }
        }
        return last;
    }

private:
    struct Keys {
        std::vector<float> times;
        std::vector<Vec2> values;
        std::vector<Curve> curves;
        void add(float time, float x, float y, const Curve& curve) {
            times.push_back(time);
            values.push_back({x, y});
            curves.push_back(curve);
        }
        bool empty() const { return times.empty(); }
        Vec2 sample(float time, bool angle) const {
            int frame = int(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
            if (frame < 0) return Vec2::ZERO;
            Vec2 value = values[size_t(frame)];
            if (size_t(frame) + 1 >= times.size()) return value;
            float start = times[size_t(frame)], span = times[size_t(frame) + 1] - start;
            float percent = curves[size_t(frame)].apply(
                span > 0 ? std::clamp((time - start) / span, 0.0f, 1.0f) : 1.0f);
            Vec2 next = values[size_t(frame) + 1];
            if (angle) {
                float d = std::fmod(next.x - value.x + 180.0f, 360.0f);
                if (d < 0) d += 360.0f;
                return {value.x + (d - 180.0f) * percent, 0};
            }
            return {value.x + (next.x - value.x) * percent, value.y + (next.y - value.y) * percent};
        }
    };
    struct BoneTrack {
        float setupX = 0, setupRotation = 0;
        Keys rotate, translate, scale;
        int vertices = 0;
    };
    int _chain;
    std::vector<BoneTrack> _tracks;
    std::vector<Vec2> _local;
    std::vector<AffineTransform> _world;
};

double barePoseMicroseconds(int bones, int chain, int meshVertices) {
    BarePose pose(bones, chain, meshVertices);
    const int repeats = 200;
    float time = 0, sink = 0;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < repeats; ++r) {
        time = std::fmod(time + 1.0f / 60, 1.0f);
        sink += pose.pose(time);
        benchmark::DoNotOptimize(sink);
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(elapsed).count() / repeats;
}

long poseVertices(SkeletonNode* node) {
    long count = 0;
    for (const Slot* slot : node->getSkeleton()->getDrawOrder())
        if (slot->getAttachment()) count += slot->getAttachment()->getWorldVerticesLength() / 2;
    return count;
}

void report(benchmark::State& state, double measuredMicroseconds, int bones, long vertices,
            double baseline) {
    state.counters["bones"] = bones;
    state.counters["vertices"] = double(vertices);
    state.counters["baseline_us"] = baseline;
    state.counters["ratio"] = measuredMicroseconds / baseline;
}

// Reading the whole file, unscrambling it and parsing it with jsoncpp.
double rawLoadMicroseconds(const std::string& jsonPath, unsigned char key) {
    const int repeats = 50;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < repeats; ++r) {
        std::ifstream in(jsonPath, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        encryptDecrypt(reinterpret_cast<unsigned char*>(text.data()), int(text.size()), key);
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        reader->parse(text.data(), text.data() + text.size(), &root, &errors);
        benchmark::DoNotOptimize(root);
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(elapsed).count() / repeats;
}

// The built asset tree: ../assets from the folder of this program.
std::filesystem::path assetTree() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path().parent_path() / "assets";
}

void LoadAnimalSkeleton(benchmark::State& state) {
    setLogToStderr(false);
    std::filesystem::path monkey = assetTree() / "animations/animal_fun_screen/monkey";
    std::unique_ptr<Files> generated;
    std::string jsonPath = (monkey / "monkey.json").string(),
                atlasPath = (monkey / "monkey.atlas").string();
    unsigned char key = moxalo::settings::kScrambleKey;
    std::string idle = "default";
    if (std::filesystem::exists(jsonPath) && std::filesystem::exists(atlasPath)) {
        state.SetLabel("assets monkey");
        // Its page into the cache first, as after the first skeleton of a screen.
        SkeletonNode::createWithFile(key, jsonPath, atlasPath, 1);
    } else {
        state.SetLabel("generated, 40 bones");
        generated = std::make_unique<Files>("moxalo_bench_animal", skeletonJson(40, 8, 12, 8));
        jsonPath = generated->jsonPath;
        atlasPath = generated->atlasPath;
        key = kKey;
        idle = "defualt";
    }
    NullRenderer renderer;
    long vertices = 0;
    int bones = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SkeletonNode* node = SkeletonNode::createWithFile(key, jsonPath, atlasPath, 1);
        node->setAnimation(1, idle, true);
        node->update(0.05f);
        node->draw(renderer, AffineTransform::IDENTITY, DrawState());
        vertices = poseVertices(node);
        bones = int(node->getSkeleton()->getBones().size());
        AutoreleasePool::current().drain();
    }
    double perIteration =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        double(state.iterations());
    report(state, perIteration, std::max(bones, 1), vertices, rawLoadMicroseconds(jsonPath, key));
}
BENCHMARK(LoadAnimalSkeleton)->Unit(benchmark::kMicrosecond);

void Pose2000Bones(benchmark::State& state) {
    setLogToStderr(false);
    Files files("moxalo_bench_2000", skeletonJson(2000, 20, 8, 1));
    SkeletonNode* node = SkeletonNode::createWithFile(kKey, files.jsonPath, files.atlasPath, 1);
    node->retain();
    node->setAnimation(0, "defualt", true);
    NullRenderer renderer;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        node->update(1.0f / 60);
        node->draw(renderer, AffineTransform::IDENTITY, DrawState());
    }
    double perIteration =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        double(state.iterations());
    benchmark::DoNotOptimize(renderer.last);
    long vertices = poseVertices(node);
    report(state, perIteration, 2001, vertices, barePoseMicroseconds(2000, 20, 8));
    node->release();
}
BENCHMARK(Pose2000Bones)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
