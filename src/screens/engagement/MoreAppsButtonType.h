// Game::MoreAppsButtonType: the products on the other-apps page.
#pragma once

namespace Game {

enum class MoreAppsButtonType {
    HopNSpell = 0,
    Brightblocks = 1,
    TinyTuneParade = 2,
    LittleWordGallery = 3,
};

}  // namespace Game
