/*
 * Takes the GUI scale from the window's height alone: 1200 pixels high gives 1.5, whatever the
 * width.
 */
#include "ui/ViewSettings.h"

#include "engine/scene/Director.h"

namespace Game {

namespace {
constexpr float kDesignWidth = 1600.0f;
constexpr float kDesignHeight = 800.0f;
}  // namespace

engine::Size ViewSettings::getDesignResolution() { return {kDesignWidth, kDesignHeight}; }

float ViewSettings::getGuiScale() {
    return engine::Director::getInstance()->getWinSize().height / kDesignHeight;
}

}  // namespace Game
