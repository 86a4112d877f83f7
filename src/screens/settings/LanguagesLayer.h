// LanguagesLayer: the language popup of the settings screen. The thirteen offered
// languages as radio rows in a scrolling list, which opens with the chosen
// language's row in view; a tap on a row switches the whole
// game to that language at once and, when its voice pack is missing (and nothing
// is downloading), asks through a host dialog whether to fetch it now.
//
// It opens by itself (the layer dims in 0.2 s while the panel grows from half
// size) and close() shrinks it away and removes it. The settings screen finds it
// by kTag. Rows live with the popup; a download started here goes on after it
// closes.
#pragma once

#include <vector>

#include "engine/base/Create.h"
#include "ui/ModalLayer.h"

namespace engine {
class ScrollView;
class Scale9Sprite;
}  // namespace engine

namespace Game {
class IconButton;
}

class FlagRadioBtn;

class LanguagesLayer : public Game::ModalLayer {
public:
    static constexpr int kTag = 17188;
    static constexpr uint8_t kDimmedOpacity = 200;
    static constexpr float kAnimationTime = 0.2f;
    static constexpr float kClosedPanelScale = 0.5f;
    static constexpr float kListHeightFactor = 0.87f;

    // Autoreleased, already opening.
    static LanguagesLayer* create();

    bool init() override;
    std::string getDescription() const override { return "LanguagesLayer"; }
    // Centred again at the GUI scale; the list keeps its place.
    void layOutForWindow() override;

    // Animates the popup away and removes it; later calls do nothing.
    void close();
    bool isClosing() const { return _closing; }

    const std::vector<FlagRadioBtn*>& getButtons() const { return _buttons; }
    engine::ScrollView* getList() const { return _list; }

protected:
    LanguagesLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    void chooseLanguage(FlagRadioBtn* row);
    // Scrolls the list so that the checked row is in view.
    void showChosenRow(float rowHeight);

    std::vector<FlagRadioBtn*> _buttons;     // children of the list, in creation order
    engine::Scale9Sprite* _panel = nullptr;  // child
    engine::ScrollView* _list = nullptr;     // child of the panel
    bool _closing = false;
};
