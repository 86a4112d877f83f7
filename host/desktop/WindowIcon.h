// The game's icon: its own picture of the animals' house, centred on a transparent
// square. The window shows it, and the build writes the same picture as the icon
// file a desktop installation names (moxalo_icon).
#pragma once

#include <SDL.h>

#include <string>

namespace host {

constexpr int kIconSide = 256;  // pixels; the installed icon's size too

// The icon drawn from the asset tree at `assets`, `side` pixels square; null, with
// `error` saying why, when the picture is missing or unreadable. The caller frees it.
SDL_Surface* loadWindowIcon(const std::string& assets, int side, std::string& error);

}  // namespace host
