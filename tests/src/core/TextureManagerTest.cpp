/*
 * Runs the texture manager against an asset tree that the tests fill themselves. The first test
 * starts it twice: once to collect, from its log, the files it looks for, and once more with all
 * but one of them in place. The second follows a texture name from its path, through the first
 * size lookup, to the sprites made from it. Both reach the manager through shared(), so files must
 * be on disk before the step that needs them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TextureManager.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"
#include "support/ServicesFixture.h"

using Game::TextureManager;
using Game::TextureNames;
using testing_support::LogCapture;
using testing_support::ServicesFixture;

namespace {

using TextureManagerTest = ServicesFixture;

TEST_F(TextureManagerTest, StartUpOnlyChecksExistenceAndReplacesAMissingFileOnce) {
    // Every file present (as bytes that are no image: nothing is decoded at
    // start-up) except the second home background.
    LogCapture probe;
    TextureManager::shared();
    // Counts messages, not distinct files, so a path logged twice would count twice.
    int registered =
        int(std::count_if(probe.lines.begin(), probe.lines.end(), [](const std::string& line) {
            return line.find("TextureManager: file textures/") != std::string::npos;
        }));
    // The later shared() call has to go through start-up again, now with the files written below.
    restart();
    std::vector<std::string> files;
    for (const std::string& line : probe.lines) {
        // Cuts the path out of the message. The search text includes "textures/", but only
        // "TextureManager: file " is skipped, so the folder stays in the result, as in
        // "textures/home_screen/BG1.webp".
        auto begin = line.find("TextureManager: file textures/");
        if (begin == std::string::npos) continue;
        begin += std::string("TextureManager: file ").size();
        files.push_back(line.substr(begin, line.find(" not found") - begin));
    }
    // An assertion, because the rest relies on a full list: a shorter one would leave files
    // unwritten and add messages to the second log.
    ASSERT_EQ(registered, 170) << "an empty asset tree misses every file";
    for (const std::string& file : files)
        if (file != "textures/home_screen/BG2.webp") writeFile(file, "not decoded at start-up");

    LogCapture log;
    auto textures = TextureManager::shared();
    // Must stop the test on failure, since the next check reads element 0.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(
        log.lines[0],
        "TextureManager: file textures/home_screen/BG2.webp not found. Replacing with error.png");
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u)
        << "nothing is decoded at start-up";
    // The name stays usable after the replacement: it now yields the path of error.png and a 64 by
    // 64 rectangle.
    EXPECT_EQ(textures->getTextureFileName(TextureNames::HomeBg2), "textures/misc/error.png");
    EXPECT_EQ(textures->getRect(TextureNames::HomeBg2), engine::Rect(0, 0, 64, 64));
    EXPECT_EQ(textures->getTextureFileName(TextureNames::HouseReptiles),
              "textures/home_screen/houses/Resptiles.png");
    // Two names may stand for one file.
    EXPECT_EQ(textures->getTextureFileName(TextureNames::JigsawSelectionBg),
              textures->getTextureFileName(TextureNames::AnimalFunBgElephant));
    EXPECT_EQ(textures->getTextureFileName(TextureNames::RateUsBg),
              "textures/rate_us_screen/request_review_bg.png");
    EXPECT_EQ(textures->getTextureFileName(TextureNames::ProgressTrain),
              "textures/download_progress_bar/train.png");
    EXPECT_EQ(textures->getSystemFontName(Game::SystemFontNames::Default), "arial.ttf");
    EXPECT_EQ(textures->getSystemFontName(Game::SystemFontNames::Secondary), "arial.ttf");
}

TEST_F(TextureManagerTest, RectanglesAreCompletedOnFirstLookupAndSpritesShareTheTexture) {
    writeImage("textures/home_screen/BG1.webp", 48, 24);  // PNG bytes: the loader goes by content
    writeImage("textures/splash/splash_screen.webp", 32, 16);
    auto textures = TextureManager::shared();
    // No size was given for this name, so the 48 by 24 has to come from the image itself.
    EXPECT_EQ(textures->getRect(TextureNames::HomeBg1), engine::Rect(0, 0, 48, 24));
    // The stored entry keeps the size even after the file is gone.
    std::filesystem::remove(assets() + "/textures/home_screen/BG1.webp");
    // Both sources must go, the file and the cached texture; with either left, the second lookup
    // could simply measure the image again.
    engine::TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(textures->getRect(TextureNames::HomeBg1), engine::Rect(0, 0, 48, 24));

    engine::Sprite* a = textures->createSprite(TextureNames::SplashScreen);
    engine::Sprite* b = textures->createSprite(TextureNames::SplashScreen);
    // The pointers are used below, so a null one has to end the test here.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getTextureRect(), engine::Rect(0, 0, 32, 16));
    // A new sprite belongs to no parent yet; placing it in a scene is left to the caller.
    EXPECT_EQ(a->getParent(), nullptr);

    // A registered name whose file cannot be decoded still gives a sprite.
    writeFile("textures/home_screen/newgame1.png", "broken");
    textures->addTextureInfo(TextureNames::HomeNewGame1, "textures/home_screen/newgame1.png");
    engine::Sprite* broken = textures->createSprite(TextureNames::HomeNewGame1);
    ASSERT_TRUE(broken);
    // With nothing decoded there is no size to fill in, so the lookup gives the zero rectangle
    // instead of failing.
    EXPECT_EQ(textures->getRect(TextureNames::HomeNewGame1), engine::Rect::ZERO);
}

}  // namespace
