// A host dialog drawn in the game window: a dimmed screen, a white panel with the
// title, the message and up to three buttons, set with the engine's labels (so every
// script is shaped as on the rest of the screen, right to left where it applies).
// Modal: while it is open it takes every touch; the frame loop runs on beneath it.
// A press answers the bridge with the button's position, as `host dialog N` does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"

namespace host {

class WindowDialog : public engine::LayerColor {
public:
    // `buttons` holds three texts by position; empty ones are not shown. `answer`
    // gets the position pressed, once.
    static WindowDialog* create(const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons,
                                std::function<void(int)> answer);
    std::string getDescription() const override { return "WindowDialog"; }
    bool init(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons, std::function<void(int)> answer);
    // Lays the dialog out for the window's size now (after a change of shape).
    void layOut();
    // Presses the button at `position`; false when there is none.
    bool press(int position);
    ~WindowDialog() override;

private:
    struct Choice {
        int position;
        engine::LayerColor* box;
    };
    std::string _title, _message;
    std::vector<std::string> _buttons;
    std::function<void(int)> _answer;
    std::vector<Choice> _choices;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touches;
    int _pressed = -1;  // the position under the finger
};

}  // namespace host
