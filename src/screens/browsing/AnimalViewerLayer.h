// Game::AnimalViewerLayer: what the group viewer and the favourites viewer share.
// Over the dimmed home screen a large popup shows one animal of a list at a time:
// its picture (a tap plays it again), its title, its spoken name and, after a gap,
// one of its own calls. Next and previous wrap round the list, a sideways swipe
// moves the same way, favourite toggles persist at once, and a child lock keeps the
// popup open: a plain tap locks, only a three-second press unlocks, and while it is
// on the close button, the back key and the favourite buttons only say so.
//
// Subclasses place the buttons and say how long the gap is and whether the slide
// show runs. Every control is a child of the popup sprite, in its design units; the
// popup is what the opening and closing animation scales.
//
// An empty list (a group without animals) shows the error picture, no title and no
// sound, and keeps only the buttons that do not need an animal.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "content/Animal.h"
#include "engine/events/EventListener.h"
#include "ui/PopupLayer.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace Game {

class IconButton;
class LocLabel;

class AnimalViewerLayer : public PopupLayer {
public:
    static constexpr float kPictureHeight = 717;  // design units, of a catalogue picture
    // The catalogue pictures' own height (648 x 540 points): every picture is
    // drawn at kPictureHeight / kPicturePoints, so a missing one, replaced by the
    // small error picture, changes only itself.
    static constexpr float kPicturePoints = 540;
    static constexpr float kPictureY = 406;
    static constexpr float kTitleFontSize = 60;
    static constexpr int kTitleOutline = 4;
    static constexpr float kSlideshowInterval = 6;
    // Gaps between an animal's spoken name and its call; the longer one is for baby
    // animals in the languages whose baby names are long.
    static constexpr float kNameGap = 2, kLongNameGap = 4;
    // A swipe moves less than this share of the window's height vertically and more
    // than this share of its width sideways.
    static constexpr float kSwipeMaxRise = 0.1f, kSwipeMinRun = 0.09f;
    // Design points a finger may move on the picture and still count as a tap.
    static constexpr float kTapDistance = 25;
    static constexpr int kLocalZOrder = 10;

    ~AnimalViewerLayer() override;
    // The frame fitted into the window again, its buttons placed again.
    void layOutForWindow() override;

    // Now (0) or after `delay` seconds, as an action of the layer.
    void showNext(float delay);
    void showPrev(float delay);
    // Loads the current animal into the picture and the title and plays it.
    void showAnimalWithAnimation();
    // The current animal's spoken name and, after the gap, one of its calls.
    void playSound();
    // The visible half of each two-state pair follows the state.
    virtual void updateButtons();
    // Stops the picture's actions and every sound effect (pending sequences too).
    void stopAnimalAnimation();

    std::shared_ptr<Animal> getCurrentAnimal() const;
    size_t getCurrentIndex() const { return _index; }
    size_t getAnimalCount() const { return _animals.size(); }
    bool isChildLockOn() const { return _childLock; }

    engine::Sprite* getPopup() const { return _popup; }
    engine::Button* getPicture() const { return _picture; }
    LocLabel* getTitle() const { return _title; }
    IconButton* getCloseButton() const { return _close; }
    IconButton* getNextButton() const { return _next; }
    IconButton* getPrevButton() const { return _prev; }
    IconButton* getFavoriteButton() const { return _favorite; }
    IconButton* getNotFavoriteButton() const { return _notFavorite; }
    IconButton* getAudioButton() const { return _audio; }
    IconButton* getAudioOffButton() const { return _audioOff; }
    IconButton* getLockButton() const { return _lock; }
    IconButton* getUnlockButton() const { return _unlock; }

protected:
    AnimalViewerLayer() = default;

    // Builds the popup, the picture at (pictureX, kPictureY), the title and the
    // common buttons (subclasses place them in placeButtons()), then opens.
    bool initViewer(std::vector<std::shared_ptr<Animal>> animals, float pictureX, bool showTitles,
                    std::function<void()> onClose);
    // Sets scale, anchor and position of the common buttons in popup coordinates.
    virtual void placeButtons() = 0;
    // Seconds between the spoken name and the call of `animal`.
    virtual float nameGap(const Animal& animal) const = 0;
    // kLongNameGap for a baby animal in English or Russian, else kNameGap.
    static float nameGapFor(bool baby);
    // While true, next and previous stay hidden, swipes do nothing and each animal
    // stays kSlideshowInterval seconds.
    virtual bool isSlideshowRunning() const = 0;

    // Replaces the list and shows its first animal (the group viewer's next group).
    void replaceAnimals(std::vector<std::shared_ptr<Animal>> animals);
    // The toast "Child Lock on" when the lock is on; true then.
    bool refuseWhileLocked();
    void addToast(const char* key);
    void onClosing() override;

    // Popup coordinates of a window point, as the popup lies once it is open.
    engine::Vec2 popupPointOfWindow(float x, float y) const;
    // The part of the visible window the opened frame covers (window pixels).
    engine::Rect frameInWindow() const;

private:
    void createButtons();
    // The panel scale and place that fit the frame into the window.
    void fitFrame();
    void setFavorite(bool favorite);
    void setChildLock(bool on);
    void onSwipe(const engine::Vec2& start, const engine::Vec2& end);
    void onBackKey();
    void step(int offset);

    std::vector<std::shared_ptr<Animal>> _animals;
    size_t _index = 0;
    bool _childLock = false;
    bool _showTitles = true;
    float _pictureScale = 1;

    engine::Sprite* _popup = nullptr;    // child
    engine::Button* _picture = nullptr;  // child of the popup
    LocLabel* _title = nullptr;          // child of the picture
    IconButton* _close = nullptr;        // children of the popup
    IconButton* _next = nullptr;
    IconButton* _prev = nullptr;
    IconButton* _favorite = nullptr;
    IconButton* _notFavorite = nullptr;
    IconButton* _audio = nullptr;
    IconButton* _audioOff = nullptr;
    IconButton* _lock = nullptr;
    IconButton* _unlock = nullptr;
    // Registered for the layer and the popup; removed when the popup closes.
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _swipeListener;
};

}  // namespace Game
