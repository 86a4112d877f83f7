// Game::SocialButton: one button of the settings screen's social row (also used by
// the rating popups). A click runs its type's action: a post through the profile
// wrapper (which logs in first when needed), the sharing e-mail, the maker's web
// site, or the store page after marking the game rated.
//
// The two e-mails are built here for every screen that sends them. The string
// tables keep Arabic reversed for the engine's left-to-right labels; the host gets
// every text in reading order (zq::HostText): the posts directly, the e-mails
// through zq::Helper, which turns the table's order back itself.
#pragma once

#include <string>

#include "core/TextureNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Button.h"
#include "platform/Helper.h"
#include "ui/SocialButtonType.h"

namespace Game {

class SocialButton : public engine::Button {
public:
    // Autoreleased.
    static SocialButton* create(SocialButtonType type);

    static TextureNames normalTexture(SocialButtonType type);
    static TextureNames pressedTexture(SocialButtonType type);

    // Runs the action of `type` (what a click does).
    static void perform(SocialButtonType type);
    // From now on the button acts only after a parent's 3-second hold
    // (ParentalGate); a shorter press shows the hold-longer warning. For the
    // buttons outside the settings screen, which is itself behind that hold.
    void requireParentalHold();

    // The HTML sharing e-mail in the current language: the store link in bold,
    // "<br>" for every line break. Its texts are in the string table's order, as
    // zq::Helper::presentEmailComposer takes them.
    static zq::Helper::EmailInfo sharingEmail();
    // The feedback e-mail; its subject starts with "Suggestion/ Feedback" in the
    // current language, followed by the app's name and the platform.
    static zq::Helper::EmailInfo feedbackEmail();
    static void presentFeedbackEmail();

    bool init(SocialButtonType type);
    std::string getDescription() const override { return "SocialButton"; }
    SocialButtonType getType() const { return _type; }

protected:
    SocialButton() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Button::init;  // kept out of reach: made only through the init above
    SocialButtonType _type = SocialButtonType::Facebook;
};

}  // namespace Game
