// Small skeletons and atlases the skeleton tests build for themselves.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/TextureAtlas.h"

namespace skeleton_fixtures {

// One 256 x 128 page: "body" 64 x 32 at (0, 0), "eye" 16 x 16 at (64, 0),
// "eye-closed" 16 x 4 at (80, 0), "mesh" 32 x 32 at (96, 0), and "turned", a
// 20 x 10 region stored turned at (128, 0).
inline const char* kAtlas = R"(
page.png
size: 256,128
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 64, 32
  orig: 64, 32
  offset: 0, 0
  index: -1
eye
  rotate: false
  xy: 64, 0
  size: 16, 16
eye-closed
  xy: 80, 0
  size: 16, 4
mesh
  xy: 96, 0
  size: 32, 32
turned
  rotate: true
  xy: 128, 0
  size: 20, 10
)";

inline std::shared_ptr<const engine::TextureAtlas> atlas() {
    std::string error;
    std::shared_ptr<const engine::TextureAtlas> result =
        engine::TextureAtlas::parse(kAtlas, "", false, &error);
    EXPECT_TRUE(result) << error;
    return result;
}

inline Json::Value parse(const std::string& text) {
    Json::Value root;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
    return root;
}

inline std::string write(const Json::Value& root) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, root);
}

// Reads `json` against the fixture atlas; on failure returns null and sets `error`.
inline std::shared_ptr<engine::SkeletonData> load(const std::string& json,
                                                  std::string* error = nullptr, float scale = 1) {
    engine::SkeletonJson reader(atlas());
    reader.setScale(scale);
    std::shared_ptr<engine::SkeletonData> data = reader.readSkeletonData(json, "test.json");
    if (error) *error = reader.getError();
    if (!error) {
        EXPECT_TRUE(data) << reader.getError();
    }
    return data;
}

inline std::shared_ptr<engine::SkeletonData> loadJson(const Json::Value& root,
                                                      std::string* error = nullptr) {
    return load(write(root), error);
}

}  // namespace skeleton_fixtures
