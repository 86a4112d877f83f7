// Game::IconButton: a button showing one kind's normal and pressed images.
//
// The callback runs when a touch that began on the button is lifted inside it:
// with true for ordinary kinds; for the long-press kinds (Settings, Lock) with true
// only when the press lasted at least kLongPressMilliseconds, else false, so the
// caller can tell the user to hold longer. A cancelled touch calls nothing. Press
// times come from engine::Clock, which tests set. The button uses the widget's
// touch callback itself to measure the press: callers give the kind's callback and
// do not set addTouchEventListener.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Create.h"
#include "engine/ui/Button.h"
#include "ui/IconButtonType.h"

namespace Game {

class IconButton : public engine::Button {
public:
    using Callback = std::function<void(IconButton*, bool)>;

    static constexpr int64_t kLongPressMilliseconds = 3000;

    // Autoreleased.
    static IconButton* create(IconButtonType kind, Callback callback);
    // Screens scale icon buttons by the GUI scale times this.
    static float scaleMultiplier() { return 0.9f; }
    static bool isLongPressKind(IconButtonType kind);

    bool init(IconButtonType kind, Callback callback);
    std::string getDescription() const override { return "IconButton"; }

    IconButtonType getKind() const { return _kind; }
    bool isLongPress() const { return _longPress; }

protected:
    IconButton() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    void onTouchButton(engine::Widget::TouchEventType type);

private:
    using engine::Button::init;  // kept out of reach: made only through the init above
    IconButtonType _kind = IconButtonType::Close;
    Callback _callback;
    bool _longPress = false;
    int64_t _pressStartTime = 0;  // milliseconds, set at every touch that begins on it
};

}  // namespace Game
