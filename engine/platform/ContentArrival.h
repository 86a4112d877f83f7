// Whether all of the game's content is at hand. A desktop build has its whole asset
// tree from the start. A page starts with what its first screens need and receives
// the rest while the game already plays (host/web): it says so with expectMore()
// before the game starts, is told through onFirstScreen() when the game's first
// screen is up (the moment to fetch the rest), and calls arrived() once the files
// are in place. A screen that needs what may still be coming opens through
// whenComplete().
//
// Engine thread only.
#pragma once

#include <functional>

namespace engine {

class ContentArrival {
public:
    static bool complete();
    // Runs `then` now when everything is here, else once it has arrived, in the order
    // asked.
    static void whenComplete(std::function<void()> then);
    // The page: the rest of the content is on its way; `fetch` runs once the first
    // screen is up.
    static void expectMore(std::function<void()> fetch);
    // The game: its first screen is shown (the splash is over).
    static void firstScreenShown();
    // The page: the rest is in place (its fonts looked for again first:
    // FontLibrary::rescan); whoever waits is told.
    static void arrived();
};

}  // namespace engine
