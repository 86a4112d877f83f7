// The kinds of icon buttons; each has its normal and pressed image in the texture
// registry, and Settings and Lock answer only a three-second press.
#pragma once

namespace Game {

enum class IconButtonType {
    Close = 0,
    Home,
    Next,
    Previous,
    Settings,
    Replay,
    Favorite,
    NotFavorite,
    Audio,
    VolumeStop,
    Lock,
    Unlock,
    SlideshowOn,
    SlideshowOff,
    HintOn,
    HintOff,
};

}  // namespace Game
