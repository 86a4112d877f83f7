// Names of the system fonts the labels use.
#pragma once

namespace Game {

enum class SystemFontNames {
    Default,
    Secondary,
};

}  // namespace Game
