// The labelled buttons of the settings screen: the language menu and the two
// buttons of each on/off switch. A NotSelected button is shown while its setting is
// on (a tap turns it off); its Selected twin is shown while the setting is off.
// The appreciation-sounds and achievement-animations pairs have no place on the
// screen.
#pragma once

enum class SettingsButtonType {
    Languages = 0,
    PronounceWordsNotSelected = 1,
    PronounceWordsSelected = 2,
    AppreciationSoundsNotSelected = 3,
    AppreciationSoundsSelected = 4,
    ShowTitlesNotSelected = 5,
    ShowTitlesSelected = 6,
    SlideShowNotSelected = 7,
    SlideShowSelected = 8,
    AchievementAnimationsNotSelected = 9,
    AchievementAnimationsSelected = 10,
};
