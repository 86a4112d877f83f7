// Game::SoundboardLayer: the sound board, opened by its house over the home screen.
// A column of the six group buttons on the left and, beside it, a scrolling grid of
// four columns of framed thumbnails of the selected group, with a scroll bar; the
// panel takes the group's colour. A tap on a thumbnail plays one of its calls while
// it wiggles (AnimalButton). After kIdleLimit seconds without a touch one thumbnail
// in view wiggles by itself and a voice invites the child to tap.
//
// While in front (focus gained) it owns the back key and an idle listener; losing
// focus (and closing) gives both up and hides the banner.
#pragma once

#include <functional>
#include <vector>

#include "content/AnimalGroupName.h"
#include "core/IdleActionListener.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/math/Geometry.h"
#include "ui/PopupLayer.h"

namespace engine {
class Layout;
class Node;
class Scale9Sprite;
class ScrollView;
}  // namespace engine

namespace Game {

class CategoryButton;
class IconButton;
class VerticalScrollBar;

class SoundboardLayer : public PopupLayer, public IdleActionListener {
public:
    static constexpr float kIdleLimit = 35;
    static constexpr float kFirstPromptDelay = 2;
    static constexpr int kColumns = 4;
    static constexpr float kGap = 10;  // design points between thumbnails

    // The panel's colour for each group.
    static engine::Color3B colourOf(AnimalGroupName group);

    // Autoreleased; the caller adds it to the home layer.
    static SoundboardLayer* create(std::function<void()> onClose);
    ~SoundboardLayer() override;
    // The panel takes the window's width again; the grid of the group shown is
    // spread over the new width and keeps its share scrolled.
    void layOutForWindow() override;

    bool init(std::function<void()> onClose);
    std::string getDescription() const override { return "SoundboardLayer"; }

    // Refills the grid with the group's animals, in catalogue order.
    void showAnimals(AnimalGroupName group);
    void deselectAllCategoryButtons();
    void playIdleSoundSequence();
    void onFocusGained();
    void onFocusLost();
    void onIdle(IdleActionDispatcher* dispatcher) override;

    engine::Scale9Sprite* getPanel() const { return _panel; }
    IconButton* getCloseButton() const { return _close; }
    const std::vector<CategoryButton*>& getCategoryButtons() const { return _categories; }
    engine::ScrollView* getScrollView() const { return _scrollView; }
    // The node inside the scroll view that holds the current group's thumbnails.
    engine::Node* getGrid() const { return _grid; }
    VerticalScrollBar* getScrollBar() const { return _scrollBar; }

protected:
    SoundboardLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

    void onClosing() override;

private:
    void leave();
    // The panel as wide as the window, the close button in its corner, the grid
    // between the column and the close button.
    void placePanel();

    engine::Scale9Sprite* _panel = nullptr;     // child
    IconButton* _close = nullptr;               // child of the panel
    engine::Layout* _column = nullptr;          // child of the panel
    std::vector<CategoryButton*> _categories;   // children of the column
    engine::ScrollView* _scrollView = nullptr;  // child of the panel
    engine::Node* _grid = nullptr;              // child of the scroll view
    VerticalScrollBar* _scrollBar = nullptr;    // child of the panel
    AnimalGroupName _shown = AnimalGroupName::Animal;
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;  // while in focus
};

}  // namespace Game
