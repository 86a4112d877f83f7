// MoreAppsScrollView: the settings screen's endless strip of product cards. It
// rises by itself at 50 points a second (in its own unscaled space) and can be
// dragged up and down with inertia. It never runs out: when the content no longer
// reaches the bottom of the view the top card moves below the last one, and when a
// drag pulls the content below the top the bottom card moves above the first; the
// inner container moves by the same height at once, so the picture does not jump.
// The cards live as long as the strip and only change places.
#pragma once

#include <deque>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "ui/MoreAppsCard.h"

class MoreAppsScrollView : public engine::ScrollView {
public:
    // Points a second the strip rises by itself.
    static constexpr float kRiseSpeed = 50;

    // Autoreleased.
    static MoreAppsScrollView* create();

    bool init() override;
    std::string getDescription() const override { return "MoreAppsScrollView"; }
    // The scroll view's own step, the rise, and the recycling of cards.
    void update(float dt) override;
    // It never stops rising.
    float getUpdateIdleTime() const override { return 0; }

    // Top to bottom.
    const std::deque<engine::RefPtr<MoreAppsCard>>& getCards() const { return _cards; }

protected:
    MoreAppsScrollView() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    void moveTopCardToBottom();
    void moveBottomCardToTop();

    // Also the view's children; kept here too so that a card taken out to change
    // places stays alive.
    std::deque<engine::RefPtr<MoreAppsCard>> _cards;
};
