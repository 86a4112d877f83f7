/*
 * Supplies the find quiz's table, timings and spoken lines to the shared quiz base. The opening
 * question and the idle one both go through playQuestion and can differ in the gap before the
 * name. The static level is handed to initQuiz by each new layer, so progress outlives the layer
 * that made it.
 */
#include "screens/quiz/FindGameLayer.h"

#include <cstdlib>

#include "core/SoundManager.h"

namespace Game {

int FindGameLayer::level = 0;

namespace {
constexpr float kPraiseGap = 1.5f;
constexpr PackEffectNames kQuestions[] = {
    PackEffectNames::FindHelpMeToFind,
    PackEffectNames::FindTapOn,
    PackEffectNames::FindCanYouFind,
    PackEffectNames::FindWhichOneIs,
};
}  // namespace

FindGameLayer* FindGameLayer::create(bool fromHouse, std::function<void()> onClose) {
    return engine::create<FindGameLayer>(fromHouse, std::move(onClose));
}

bool FindGameLayer::init(bool fromHouse, std::function<void()> onClose) {
    static const Setup setup{"FindGameLayer",
                             TextureNames::GamesHouseGame2Bg,
                             &QuizLevel::findTable(),
                             kIdleLimit,
                             kEnableDelay,
                             1.0f,
                             kNextLevelDelay};
    return initQuiz(level, fromHouse, std::move(onClose), setup);
}

QuizLayer* FindGameLayer::createNextLevel(std::function<void()> onClose) {
    // Passing false marks a following level, and the close callback travels on with it.
    return create(false, std::move(onClose));
}

void FindGameLayer::playInitialSequence(bool) {
    playQuestion(isArabic() ? kArabicNameGap : kNameGap);
}

void FindGameLayer::playQuestion(float gap) {
    auto sounds = SoundManager::shared();
    // The 4 must match the number of entries in kQuestions. lrand48 is never negative, so the
    // index stays within 0 to 3.
    std::string question = sounds->getPackEffectFileName(kQuestions[lrand48() % 4]);
    sounds->playSequence(this, question, gap, targetName());
}

// The idle question waits the same for every language.
void FindGameLayer::onIdle(IdleActionDispatcher*) {
    // Without a target there is no name to ask for.
    if (!isRunning() || !getTarget()) return;
    stopSounds();
    playQuestion(kNameGap);
}

void FindGameLayer::playPraise(const std::string& praiseLine) {
    SoundManager::shared()->playSequence(this, praiseLine, kPraiseGap, targetName(), kPraiseGap,
                                         targetCall());
}

}  // namespace Game
