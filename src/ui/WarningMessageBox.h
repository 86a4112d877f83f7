// Game::WarningMessageBox: a modal message on a white panel with a close button at
// the panel's top-right corner. liveMessageBoxCount counts the boxes shown and not
// yet closed by their close button; the home screen shows its back-key warning
// only while it is 0. A box whose close button is hidden stays until its parent
// removes it and is never subtracted.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Create.h"
#include "ui/ModalLayer.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace Game {

class IconButton;

class WarningMessageBox : public ModalLayer {
public:
    static int liveMessageBoxCount;

    // Shows the text of `key` in the current language. Autoreleased.
    static WarningMessageBox* create(const std::string& key, bool hideCloseButton);
    // Shows `text` as given. Autoreleased.
    static WarningMessageBox* createWithString(const std::string& text, bool hideCloseButton);

    using ModalLayer::init;
    bool init(const std::string& text, bool hideCloseButton);
    std::string getDescription() const override { return "WarningMessageBox"; }
    void onEnter() override;
    // Centred again at the GUI scale it opens to.
    void layOutForWindow() override;

    engine::Scale9Sprite* getPanel() const { return _panel; }
    engine::Label* getLabel() const { return _label; }
    IconButton* getCloseButton() const { return _closeButton; }
    // True from the close tap until the box has faded and removed itself.
    bool isClosing() const { return _closing; }
    // Called once, when the box begins to close.
    void setOnClose(std::function<void()> onClose) { _onClose = std::move(onClose); }

protected:
    WarningMessageBox() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    void close();

    engine::Scale9Sprite* _panel = nullptr;  // child
    engine::Label* _label = nullptr;         // child of the panel
    IconButton* _closeButton = nullptr;      // child of the panel
    bool _closing = false;                   // a second tap during the close does nothing
    bool _entered = false;
    std::function<void()> _onClose;
};

}  // namespace Game
