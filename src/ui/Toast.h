// Game::Toast: a short message on a white panel in the window's centre that fades
// away; the toast removes itself 0.8 s after it is added. It is not modal.
#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"
#include "ui/ScreenLayout.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace Game {

class Toast : public engine::Layer, public WindowShaped {
public:
    // Shows the text of `key` in the current language. Autoreleased.
    static Toast* create(const std::string& key);
    // Shows `text` as given. Autoreleased.
    static Toast* createWithString(const std::string& text);

    using engine::Layer::init;
    bool init(const std::string& text);
    std::string getDescription() const override { return "Toast"; }
    void layOutForWindow() override;

    engine::Scale9Sprite* getPanel() const { return _panel; }
    engine::Label* getLabel() const { return _label; }

    // The white panel and its black message, shared with the message box: a
    // kPanelSize panel centred in the window (anchor at its centre, cascading
    // opacity), and a label wrapped to 0.8 of the panel's width at its centre.
    static constexpr float kPanelWidth = 700;
    static constexpr float kPanelHeight = 200;
    static engine::Scale9Sprite* createPanel();
    static engine::Label* addMessageLabel(engine::Scale9Sprite* panel, const std::string& text);

protected:
    Toast() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    engine::Scale9Sprite* _panel = nullptr;  // child
    engine::Label* _label = nullptr;         // child of the panel
};

}  // namespace Game
