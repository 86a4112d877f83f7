// Names of the music tracks.
#pragma once

namespace Game {

enum class MusicTrackNames {
    BgMusic,
};

}  // namespace Game
