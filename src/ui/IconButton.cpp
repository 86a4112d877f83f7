/*
 * Turns an icon kind into a button with two pictures and a callback that learns whether the press
 * was long enough. init() looks the kind up in a table and takes over the widget's touch events.
 * onTouchButton() then stores the time when a press begins and judges its length when it ends.
 */
#include "ui/IconButton.h"

#include <cmath>
#include <map>
#include <utility>

#include "core/TextureManager.h"
#include "engine/base/Clock.h"

namespace Game {

namespace {

struct KindTextures {
    TextureNames normal;
    TextureNames pressed;
};

const std::map<IconButtonType, KindTextures>& kindTextures() {
    using T = TextureNames;
    using K = IconButtonType;
    // Built once, on the first call, and shared by all buttons. The two hint kinds use one picture
    // for both states, so they show no change while pressed.
    static const std::map<IconButtonType, KindTextures> table = {
        {K::Close, {T::BtnCloseNormal, T::BtnClosePressed}},
        {K::Home, {T::BtnHomeNormal, T::BtnHomePressed}},
        {K::Next, {T::BtnNextNormal, T::BtnNextPressed}},
        {K::Previous, {T::BtnPreviousNormal, T::BtnPreviousPressed}},
        {K::Settings, {T::BtnSettingsNormal, T::BtnSettingsPressed}},
        {K::Replay, {T::BtnReplayNormal, T::BtnReplayPressed}},
        {K::Favorite, {T::BtnFavoriteNormal, T::BtnFavoritePressed}},
        {K::NotFavorite, {T::BtnNotFavoriteNormal, T::BtnNotFavoritePressed}},
        {K::Audio, {T::BtnAudioNormal, T::BtnAudioPressed}},
        {K::VolumeStop, {T::BtnVolumeStopNormal, T::BtnVolumeStopPressed}},
        {K::Lock, {T::BtnLockNormal, T::BtnLockPressed}},
        {K::Unlock, {T::BtnUnlockNormal, T::BtnUnlockPressed}},
        {K::SlideshowOn, {T::BtnSlideshowOnNormal, T::BtnSlideshowOnPressed}},
        {K::SlideshowOff, {T::BtnSlideshowOffNormal, T::BtnSlideshowOffPressed}},
        {K::HintOn, {T::JigsawHintOn, T::JigsawHintOn}},
        {K::HintOff, {T::JigsawHintOff, T::JigsawHintOff}},
    };
    return table;
}

}  // namespace

IconButton* IconButton::create(IconButtonType kind, Callback callback) {
    return engine::create<IconButton>(kind, std::move(callback));
}

bool IconButton::isLongPressKind(IconButtonType kind) {
    return kind == IconButtonType::Settings || kind == IconButtonType::Lock;
}

bool IconButton::init(IconButtonType kind, Callback callback) {
    if (!Button::init()) return false;
    auto it = kindTextures().find(kind);
    // A kind missing from the table makes init() fail, so a new kind needs a row here before it
    // can be created.
    if (it == kindTextures().end()) return false;
    auto textures = TextureManager::shared();
    loadTextures(textures->getTextureFileName(it->second.normal),
                 textures->getTextureFileName(it->second.pressed), "");
    _kind = kind;
    _callback = std::move(callback);
    _longPress = isLongPressKind(kind);
    setTouchEnabled(true);
    // The kind's callback is the button's interface; the widget's touch callback
    // is taken here to measure the press.
    addTouchEventListener([this](engine::Ref*, TouchEventType type) { onTouchButton(type); });
    return true;
}

void IconButton::onTouchButton(TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        _pressStartTime = engine::Clock::nowMilliseconds();
        return;
    }
    // Moves and cancelled touches end here as well, so a press that is cancelled never reaches the
    // callback.
    if (type != TouchEventType::ENDED || !_callback) return;
    // A long-press kind released too early still calls back, with accepted false, so the receiver
    // must check the flag and can respond to the short tap. Other kinds pass true regardless of
    // time.
    bool accepted =
        !_longPress || engine::Clock::nowMilliseconds() - _pressStartTime >= kLongPressMilliseconds;
    // A copy: the callback may close the screen and with it this button.
    Callback callback = _callback;
    callback(this, accepted);
}

}  // namespace Game
