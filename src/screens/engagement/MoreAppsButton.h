// Game::MoreAppsButton: a product's icon on the other-apps page. It zooms while
// pressed, and a tap (a touch lifted on it) opens the product's store page once
// through the host.
#pragma once

#include <string>

#include "core/TextureNames.h"
#include "engine/base/Create.h"
#include "engine/ui/Button.h"
#include "screens/engagement/MoreAppsButtonType.h"

namespace Game {

class MoreAppsButton : public engine::Button {
public:
    // Autoreleased.
    static MoreAppsButton* create(MoreAppsButtonType type);

    // The product's name as the page shows it ("" for a value outside the table),
    // its icon and its store page (a build setting).
    static std::string productName(MoreAppsButtonType type);
    static TextureNames iconTexture(MoreAppsButtonType type);
    static std::string storeLink(MoreAppsButtonType type);

    bool init(MoreAppsButtonType type);
    std::string getDescription() const override { return "MoreAppsButton"; }
    MoreAppsButtonType getType() const { return _type; }
    const std::string& getLink() const { return _link; }

protected:
    MoreAppsButton() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Button::init;  // kept out of reach: made only through the init above
    MoreAppsButtonType _type = MoreAppsButtonType::HopNSpell;
    std::string _link;
};

}  // namespace Game
