// MoreAppsLabel: a product's name under its icon on the other-apps page: white with
// a thin black outline, centred in a column 274 points wide. The names are the
// products' own and are not translated.
#pragma once

#include "engine/base/Create.h"
#include "engine/text/Label.h"
#include "screens/engagement/MoreAppsButtonType.h"

class MoreAppsLabel : public engine::Label {
public:
    static constexpr float kWidth = 274;

    // Autoreleased; no text for a value outside the products.
    static MoreAppsLabel* create(Game::MoreAppsButtonType type);

    bool init(Game::MoreAppsButtonType type);
    std::string getDescription() const override { return "MoreAppsLabel"; }

protected:
    using engine::Label::init;  // kept out of reach: made only through the init above
    MoreAppsLabel() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
};
