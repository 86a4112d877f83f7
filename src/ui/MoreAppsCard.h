// MoreAppsCard: one product card of the settings screen's rising strip. A tap on it
// (a touch that starts and is lifted on the card, moving less than 50 g between)
// opens the product's store page through the host; a longer movement is a drag of
// the strip and opens nothing. Its touch listener does not swallow, so the strip
// under it still follows the finger.
#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

enum class MoreAppsCardNames {
    LetterRacer = 0,
    LittleWordGallery = 1,
    Brightblocks = 2,
    HopNSpell = 3,
    TinyTuneParade = 4,
};

class MoreAppsCard : public engine::Widget {
public:
    // Points (times the GUI scale) a finger may move and still tap.
    static constexpr float kTapDistance = 50;

    // Autoreleased.
    static MoreAppsCard* create(MoreAppsCardNames name);
    // The card's store page (a build setting; "" for a value outside the table).
    static std::string storeLink(MoreAppsCardNames name);

    bool init(MoreAppsCardNames name);
    std::string getDescription() const override { return "MoreAppsCard"; }
    MoreAppsCardNames getName() const { return _name; }
    const std::string& getLink() const { return _link; }

protected:
    MoreAppsCard() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    using engine::Widget::init;  // kept out of reach: made only through the init above
    bool contains(const engine::Vec2& worldPoint) const;

    MoreAppsCardNames _name = MoreAppsCardNames::LetterRacer;
    std::string _link;
};
