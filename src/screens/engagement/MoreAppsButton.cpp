/*
 * Looks up a product's name, icon and store link in one table and builds a button from them. The
 * static lookups share find() and need no button, so a name label can use them too. init() takes
 * the icon and link for its type, then puts the opening of the link behind the parental gate.
 */
#include "screens/engagement/MoreAppsButton.h"

#include <moxalo/BuildSettings.h>

#include "core/TextureManager.h"
#include "platform/Helper.h"
#include "ui/ParentalGate.h"

namespace Game {

namespace {
struct Product {
    MoreAppsButtonType type;
    const char* name;
    TextureNames icon;
    const char* link;
};
// Rows are matched by type, not by position, so their order is free. A new product needs a row
// here as well as its enum value.
const Product kProducts[] = {
    {MoreAppsButtonType::HopNSpell, "Hop'N'Spell", TextureNames::MoreAppsIconMovingLetters,
     moxalo::settings::kProductUrlHopNSpell},
    {MoreAppsButtonType::Brightblocks, "Brightblocks", TextureNames::MoreAppsIconBrightblocks,
     moxalo::settings::kProductUrlBrightblocks},
    {MoreAppsButtonType::TinyTuneParade, "Tiny Tune Parade",
     TextureNames::MoreAppsIconTinyTuneParade, moxalo::settings::kProductUrlTinyTuneParade},
    {MoreAppsButtonType::LittleWordGallery, "Little Word Gallery",
     TextureNames::MoreAppsIconLittleWordGallery, moxalo::settings::kProductUrlLittleWordGallery},
};

const Product* find(MoreAppsButtonType type) {
    for (const Product& product : kProducts)
        if (product.type == type) return &product;
    // No row matched. Each caller tests for this null and returns a fallback, so an unknown type
    // does not crash.
    return nullptr;
}
}  // namespace

std::string MoreAppsButton::productName(MoreAppsButtonType type) {
    const Product* product = find(type);
    return product ? product->name : "";
}

TextureNames MoreAppsButton::iconTexture(MoreAppsButtonType type) {
    const Product* product = find(type);
    return product ? product->icon : TextureNames(0);
}

std::string MoreAppsButton::storeLink(MoreAppsButtonType type) {
    const Product* product = find(type);
    return product ? product->link : "";
}

MoreAppsButton* MoreAppsButton::create(MoreAppsButtonType type) {
    return engine::create<MoreAppsButton>(type);
}

bool MoreAppsButton::init(MoreAppsButtonType type) {
    if (!Button::init()) return false;
    _type = type;
    // The link is copied into the button once, and the gate's callback reads this copy later.
    _link = storeLink(type);
    loadTextureNormal(TextureManager::shared()->getTextureFileName(iconTexture(type)));
    setPressedActionEnabled(true);
    // A store page is outside the game: it opens after a parent's hold, lifted on
    // the button; a touch that slides off is cancelled and opens nothing.
    ParentalGate::guard(this, [this] {
        // A product with an empty link keeps its icon and its gate, but opens nothing.
        if (!_link.empty()) zq::Helper::shared()->openUrl(_link);
    });
    return true;
}

}  // namespace Game
