// The buttons of the settings screen's social row, in the row's order.
#pragma once

namespace Game {

enum class SocialButtonType {
    Facebook = 0,
    Twitter = 1,
    GooglePlus = 2,
    Email = 3,
    Website = 4,
    Rate = 5,
};

}  // namespace Game
