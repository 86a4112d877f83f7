/*
 * Loads the house picture and draws it, scaled in proportion, into the middle of a transparent
 * square.
 */
#include "desktop/WindowIcon.h"

#include <SDL_image.h>

#include <algorithm>

namespace host {

SDL_Surface* loadWindowIcon(const std::string& assets, int side, std::string& error) {
    std::string path = assets + "/textures/home_screen/houses/Animals.png";
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) {
        error = "cannot load the window icon " + path + " (" + IMG_GetError() + ")";
        return nullptr;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
        // The smaller ratio fits both sides: a 512x256 picture in a 256 square gets scale 0.5, so
        // it is 256x128 at 0,64.
        float scale = std::min(float(side) / float(picture->w), float(side) / float(picture->h));
        int w = int(float(picture->w) * scale), h = int(float(picture->h) * scale);
        SDL_Rect to{(side - w) / 2, (side - h) / 2, w, h};
        // Without blending, the picture's alpha is copied as it is.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(picture, nullptr, icon, &to);
    }
    SDL_FreeSurface(picture);
    return icon;
}

}  // namespace host
