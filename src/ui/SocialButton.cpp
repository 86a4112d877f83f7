/*
 * Ties each kind of social button to its two pictures and its action, and builds the e-mails that
 * the buttons and other screens send. A table is searched for the textures when a button is set
 * up, and a click goes to the static perform, so an action needs only the type and no button.
 * Texts come from the string table: posts take them in reading order, while the e-mail composer
 * takes them in the table's order. HostText::logicalOrder serves for the turn in both directions.
 */
#include "ui/SocialButton.h"

#include <moxalo/BuildSettings.h>

#include "core/Localized.h"
#include "core/SettingsManager.h"
#include "core/TextureManager.h"
#include "platform/HostText.h"
#include "platform/SWProfile.h"
#include "ui/ParentalGate.h"

namespace Game {

namespace {

struct TypeInfo {
    SocialButtonType type;
    TextureNames normal, pressed;
};

// Every enumerator of SocialButtonType has a row. Rows are found by their type, so their order
// here does not matter.
constexpr TypeInfo kTypes[] = {
    {SocialButtonType::Facebook, TextureNames::SocialFacebookNormal,
     TextureNames::SocialFacebookPressed},
    {SocialButtonType::Twitter, TextureNames::SocialTwitterNormal,
     TextureNames::SocialTwitterPressed},
    {SocialButtonType::GooglePlus, TextureNames::SocialGoogleNormal,
     TextureNames::SocialGooglePressed},
    {SocialButtonType::Email, TextureNames::SocialEmailNormal, TextureNames::SocialEmailPressed},
    {SocialButtonType::Website, TextureNames::SocialWebsiteNormal,
     TextureNames::SocialWebsitePressed},
    {SocialButtonType::Rate, TextureNames::SocialRateNormal, TextureNames::SocialRatePressed},
};

// Null when the type has no row, which the callers must test before reading a texture.
const TypeInfo* infoOf(SocialButtonType type) {
    for (const TypeInfo& info : kTypes)
        if (info.type == type) return &info;
    return nullptr;
}

constexpr const char* kSharingMessageKey = "SOCIAL SHARING MESSAGE";
constexpr const char* kEmailSubjectKey = "EMAIL SHARING SUBJECT";
constexpr const char* kEmailMessageKey = "EMAIL SHARING MESSAGE";
constexpr const char* kFeedbackSubjectKey = "Suggestion/ Feedback";
constexpr const char* kPlatformWord = "Android";

// Returns the table's own order, which suits text bound for the e-mail composer; posts go through
// readingText instead.
std::string tableText(const char* key) { return zq::localized::shared()->getLocString(key); }

// In reading order, for the posts (the profile wrapper hands them on unchanged).
std::string readingText(const char* key) { return zq::HostText::logicalOrder(tableText(key)); }

// The message's one "%s" becomes `argument` and "%%" a percent sign. The text is
// content, so it is never used as a printf format: a stray "%" in a translation
// cannot read arguments that are not there.
std::string formatOneString(const std::string& format, const std::string& argument) {
    // For example, "100%% %s" with the argument "X" gives "100% X".
    std::string out;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        // A "%" at the very end has no character after it to test, so it is copied as it is.
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                // Steps over the second "%". Without this it would be read again as the start of a
                // pair, and "%%s" would give a percent sign and the argument instead of a plain
                // "%s".
                ++i;
                continue;
            }
            // Only the first "%s" is filled. A later one is copied unchanged, as is a pair such as
            // "%d".
            if (format[i + 1] == 's' && !used) {
                out += argument;
                used = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace

TextureNames SocialButton::normalTexture(SocialButtonType type) {
    const TypeInfo* info = infoOf(type);
    // Texture 0 stands in for a type without a row, so the caller gets a usable enum value rather
    // than a null to handle.
    return info ? info->normal : TextureNames(0);
}

TextureNames SocialButton::pressedTexture(SocialButtonType type) {
    const TypeInfo* info = infoOf(type);
    return info ? info->pressed : TextureNames(0);
}

SocialButton* SocialButton::create(SocialButtonType type) {
    return engine::create<SocialButton>(type);
}

bool SocialButton::init(SocialButtonType type) {
    if (!Button::init()) return false;
    // Kept for getType and for requireParentalHold, which may wire up the action long after init.
    _type = type;
    auto textures = TextureManager::shared();
    loadTextures(textures->getTextureFileName(normalTexture(type)),
                 textures->getTextureFileName(pressedTexture(type)), "");
    // The listener holds the type by value and calls a static method, so the action reads nothing
    // from the button.
    addClickEventListener([type](engine::Ref*) { perform(type); });
    return true;
}

void SocialButton::requireParentalHold() {
    // A local copy lets the closure hold the value itself; naming _type inside the lambda would
    // need the button's this pointer.
    SocialButtonType type = _type;
    ParentalGate::guard(this, [type] { perform(type); });
}

void SocialButton::perform(SocialButtonType type) {
    using namespace moxalo::settings;
    // There is no default case, so a value outside the enumerators does nothing.
    switch (type) {
        case SocialButtonType::Facebook:
            zq::SWProfile::shared()->postFacebook(readingText(kSharingMessageKey), kStorePageUrl,
                                                  kAppImageUrl);
            break;
        case SocialButtonType::Twitter:
            zq::SWProfile::shared()->postTwitter(readingText(kSharingMessageKey), kStorePageUrl,
                                                 true);
            break;
        case SocialButtonType::GooglePlus:
            zq::SWProfile::shared()->postGoogleP(readingText(kSharingMessageKey), kStorePageUrl);
            break;
        case SocialButtonType::Email:
            zq::Helper::shared()->presentEmailComposer(sharingEmail());
            break;
        case SocialButtonType::Website:
            zq::Helper::shared()->openUrl(kWebsiteUrl);
            break;
        case SocialButtonType::Rate:
            // Recorded before the store opens and without waiting for a result, so the tap itself
            // counts as rating.
            SettingsManager::shared()->setRated();
            zq::Helper::shared()->openUrl(kStorePageUrl);
            break;
    }
}

zq::Helper::EmailInfo SocialButton::sharingEmail() {
    using namespace moxalo::settings;
    zq::Helper::EmailInfo info;
    // The feedback address goes among the other recipients here and recipient is left at its
    // default; feedbackEmail sets recipient instead.
    info.otherRecipients.push_back(kFeedbackAddress);
    // Not turned into reading order, since the composer does that itself and a second turn would
    // reverse it again.
    info.subject = tableText(kEmailSubjectKey);
    std::string link =
        std::string("<strong><a href=\"") + kStorePageUrl + "\">" + kAppName + "</a></strong>";
    // Built in reading order, where the message's "%s" is whole (the table's
    // reversed Arabic holds it as "s%"), then handed over in the table's order.
    std::string message = formatOneString(readingText(kEmailMessageKey), link);
    // The search resumes 4 characters on, past the "<br>" just written: "a\nb" has its break at 1,
    // becomes "a<br>b", and the next search starts at 5, on the "b".
    for (size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at + 4))
        message.replace(at, 1, "<br>");
    // The tags are added before the turn so that they are reversed together with the text and come
    // out whole when the composer turns the body back.
    info.body = zq::HostText::logicalOrder("<!DOCTYPE html><html><body>" + message +
                                           "</body></html>");  // reversed like the table
    return info;
}

// With the translated text T and the app name A, the subject reads "T: A - Android" in reading
// order.
zq::Helper::EmailInfo SocialButton::feedbackEmail() {
    zq::Helper::EmailInfo info;
    info.recipient = moxalo::settings::kFeedbackAddress;
    // Built in reading order, then handed over in the table's order like the
    // sharing e-mail's texts.
    info.subject = zq::HostText::logicalOrder(readingText(kFeedbackSubjectKey) + ": " +
                                              moxalo::settings::kAppName + " - " + kPlatformWord);
    return info;
}

void SocialButton::presentFeedbackEmail() {
    zq::Helper::shared()->presentEmailComposer(feedbackEmail());
}

}  // namespace Game
