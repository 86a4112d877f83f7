// Game::InputPace: tells a deliberate touch or back key from one of a series.
//
// A small child taps the same corner again and again, and the close buttons of
// the screens opened from a house lie exactly over the home screen's, whose own
// close opens the goodbye popup with its close in the same place again. The ways
// out of the game (the home screen's close button and back key, and every way of
// dismissing a goodbye popup) therefore answer only a deliberate input: one that
// comes at least kPauseSeconds after the touch or back key before it. A tap in a
// series, however long the series goes on, does nothing there; a single tap after
// a pause does what it always did.
//
// install() puts two listeners in front of every other one (they only look, never
// claim or swallow); the home screen installs them, once per process.
#pragma once

namespace Game {

class InputPace {
public:
    static constexpr double kPauseSeconds = 0.8;

    // Registers the listeners with the director's dispatcher, once.
    static void install();
    // True when the latest touch (its beginning) or back key came less than
    // kPauseSeconds after the one before it.
    static bool isHurried();
    // Forgets the inputs seen so far (a new run in one process).
    static void reset();
    // What the listeners do, for callers that deliver input themselves.
    static void noteInput(double now);
};

}  // namespace Game
