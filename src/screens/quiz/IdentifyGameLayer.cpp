/*
 * Supplies what sets the sound quiz apart from the shared QuizLayer: its setup, the speaker
 * button, the spoken question and the praise. QuizLayer calls these overrides while it builds the
 * level and when the right card is tapped.
 */
#include "screens/quiz/IdentifyGameLayer.h"

#include <cstdlib>

#include "core/SoundManager.h"
#include "core/TextureManager.h"
#include "engine/ui/Button.h"

namespace Game {

// initQuiz gets this by reference and changes it: 0 from the house, then 1, 2 and so on.
int IdentifyGameLayer::level = 0;

namespace {
constexpr float kSpeakerScale = 0.5f;
constexpr float kPraiseGap = 1.5f;
}  // namespace

IdentifyGameLayer* IdentifyGameLayer::create(bool fromHouse, std::function<void()> onClose) {
    return engine::create<IdentifyGameLayer>(fromHouse, std::move(onClose));
}

// The 0 is the flight delay, so the right card sets off at once.
bool IdentifyGameLayer::init(bool fromHouse, std::function<void()> onClose) {
    static const Setup setup{"IdentifyGameLayer",
                             TextureNames::GamesHouseGame1Bg,
                             &QuizLevel::identifyTable(),
                             kIdleLimit,
                             kEnableDelay,
                             0.0f,
                             kNextLevelDelay};
    return initQuiz(level, fromHouse, std::move(onClose), setup);
}

QuizLayer* IdentifyGameLayer::createNextLevel(std::function<void()> onClose) {
    return create(false, std::move(onClose));
}

// Runs before the cards are placed, so they keep clear of the speaker. There is no target yet at
// this point; the click handler asks for the call only when tapped. The share is copied into the
// lambda and used again on a window change.
void IdentifyGameLayer::addControls(const QuizLevel& row, float) {
    auto textures = TextureManager::shared();
    _speaker = engine::Button::create(
        textures->getTextureFileName(TextureNames::GamesHouseGame1IconNormal),
        textures->getTextureFileName(TextureNames::GamesHouseGame1IconPressed));
    _speaker->setScale(kSpeakerScale);
    _speaker->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _speaker->setTouchEnabled(true);
    _speaker->addClickEventListener([this](engine::Ref*) {
        stopSounds();
        SoundManager::shared()->playEffect(targetCall());
    });
    addControl(_speaker, [speaker = row.speaker] { return speaker; });
}

// One of two lead-in lines at even odds, then the call after kCallGap.
void IdentifyGameLayer::playInitialSequence(bool) {
    auto sounds = SoundManager::shared();
    PackEffectNames lead = lrand48() % 2 == 0 ? PackEffectNames::IdentifyTheSoundIsOf
                                              : PackEffectNames::IdentifyThisSoundIsOf;
    sounds->playSequence(this, sounds->getPackEffectFileName(lead), kCallGap, targetCall());
}

// A level without cards has no target and nothing to ask. Stopping first keeps the repeat from
// overlapping a call still playing.
void IdentifyGameLayer::onIdle(IdleActionDispatcher*) {
    if (!isRunning() || !getTarget()) return;
    stopSounds();
    playInitialSequence(false);
}

// goToNextLevel stops the sounds after kNextLevelDelay, so line, gap and name have 4 s between
// them.
void IdentifyGameLayer::playPraise(const std::string& praiseLine) {
    SoundManager::shared()->playSequence(this, praiseLine, kPraiseGap, targetName());
}

}  // namespace Game
