// moxalo_icon ASSETS OUT.png: writes the game's icon, the picture the window shows,
// as the PNG file a desktop installation names. Exit status 0 when written.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "desktop/WindowIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: moxalo_icon ASSETS OUT.png\n");
        return 2;
    }
    std::string error;
    SDL_Surface* icon = host::loadWindowIcon(argv[1], host::kIconSide, error);
    if (!icon) {
        fprintf(stderr, "moxalo_icon: %s\n", error.c_str());
        return 1;
    }
    int status = IMG_SavePNG(icon, argv[2]);
    if (status != 0)
        fprintf(stderr, "moxalo_icon: cannot write %s (%s)\n", argv[2], IMG_GetError());
    SDL_FreeSurface(icon);
    return status == 0 ? 0 : 1;
}
