/*
 * Builds a product's name label: init() sets font, width and colours first, then looks up the text
 * using the name from MoreAppsButton as the key.
 */
#include "screens/engagement/MoreAppsLabel.h"

#include "core/Localized.h"
#include "core/TextureManager.h"
#include "screens/engagement/MoreAppsButton.h"

namespace {
// Measured in the picture's points, since MoreAppsLayer adds the label to its background; a narrow
// window shrinks the icons further, but not this text.
constexpr float kFontSize = 40;
}  // namespace

MoreAppsLabel* MoreAppsLabel::create(Game::MoreAppsButtonType type) {
    return engine::create<MoreAppsLabel>(type);
}

bool MoreAppsLabel::init(Game::MoreAppsButtonType type) {
    if (!Label::init()) return false;
    setSystemFontName(
        Game::TextureManager::shared()->getSystemFontName(Game::SystemFontNames::Default));
    setSystemFontSize(kFontSize);
    setDimensions(kWidth, 0);
    setAlignment(engine::TextHAlignment::CENTER);
    setTextColor(engine::Color4B(255, 255, 255, 255));
    enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    // The product names are keys of the string table.
    setString(
        zq::localized::shared()->getLocString(Game::MoreAppsButton::productName(type).c_str()));
    return true;
}
