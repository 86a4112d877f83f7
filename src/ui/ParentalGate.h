// Game::ParentalGate: the parent's 3-second hold in front of a link out of the
// game, the same hold that opens the settings screen. A press lifted on the
// widget after kHoldMilliseconds runs the action; a shorter one shows the
// "hold for 3 seconds" warning over the running scene and runs nothing; a press
// that slides off does nothing. Press times come from engine::Clock.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/IconButton.h"

namespace engine {
class Widget;
}

namespace Game {

class ParentalGate {
public:
    static constexpr int64_t kHoldMilliseconds = IconButton::kLongPressMilliseconds;
    static constexpr const char* kHoldLongerKey = "Long press and hold for 3 seconds to open";

    // Takes the widget's touch callback (and clears its click callback): the
    // widget answers only through `action`, after the hold.
    static void guard(engine::Widget* widget, std::function<void()> action);
    // The warning a short press brings, on the running scene.
    static void showHoldLongerWarning();
};

}  // namespace Game
