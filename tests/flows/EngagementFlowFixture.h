// The goodbye popups of the home screen's close button and the settings screen's
// strip of other apps, driven through the real program at 1600 x 800: where their
// controls are, and what a dump says about the strip's cards.
#pragma once

#include <map>

#include "SettingsFlowFixture.h"

namespace engagementflow {

using namespace settingsflow;

// The rating question (its 740 x 470 picture centred): close, OK, Later.
inline constexpr Point kRateUsClose{1132, 604}, kRateUsOk{652, 267}, kRateUsLater{948, 267};
// The review page (960 x 500): close, the Rate button of the first line, "No, Thanks".
inline constexpr Point kReviewClose{1242, 611}, kReviewRate{600, 558}, kNoThanks{1129, 257};
// The other-apps page: its close button covers the home screen's.
inline constexpr Point kMoreAppsClose = kCloseButton;
// The four products of the page (icon centres) and where each one's name is.
inline constexpr Point kLittleWordGallery{386, 537}, kHopNSpell{725, 661}, kBrightblocks{870, 285},
    kTinyTuneParade{1172, 538};
// A point on the settings screen's strip, over the card that is there at the time.
inline constexpr int kStripX = 1440;

inline constexpr const char* kLaunchCountKey = "fsdf4334t4354747y4y";
inline constexpr const char* kFavouriteKey = "gfgdgrgg54sddOwl";
inline constexpr const char* kOpenUrl = "Host: sharedOpenUrl ";

// One card of a dump: its box and its picture.
struct Card {
    long top, bottom;
    std::string texture;
};

class EngagementFlow : public SettingsFlow {
protected:
    // The home close button, then the popup settled and looked at: its ways out
    // answer only a tap that comes after a pause.
    static std::string openExitPopup() { return "wait 1\n" + tap(kCloseButton) + "wait 1.2\n"; }

    void setLaunchCount(int launches) {
        auto s = store();
        s.setIntegerForKey(kLaunchCountKey, launches);
        ASSERT_TRUE(s.flush());
    }
    void setFavourite() {
        auto s = store();
        s.setBoolForKey(kFavouriteKey, true);
        ASSERT_TRUE(s.flush());
    }

    // The one exit popup in dump `index` ("" when there is none, "several" when more).
    std::string exitPopup(size_t index) const {
        std::string found;
        for (const char* type : {"MoreAppsLayer", "RateUsLayer", "RequestReviewLayer"}) {
            size_t n = count(index, type);
            if (n > 1 || (n == 1 && !found.empty())) return "several";
            if (n == 1) found = type;
        }
        return found;
    }
    // How often the host was asked to open `url`.
    size_t opened(const std::string& url) const { return linesStarting(kOpenUrl + url).size(); }
    size_t openedAny() const { return linesStarting(kOpenUrl).size(); }

    // The strip's cards of dump `index`, top to bottom.
    std::vector<Card> cards(size_t index) const {
        std::vector<Card> found;
        if (index >= dumps.size()) return found;
        const Dump& dump = dumps[index];
        for (size_t i = 0; i < dump.size(); ++i) {
            if (dump[i].type != "MoreAppsCard") continue;
            Card card{dump[i].y + dump[i].h, dump[i].y, ""};
            if (i + 1 < dump.size()) card.texture = dump[i + 1].texture;
            found.push_back(card);
        }
        std::sort(found.begin(), found.end(),
                  [](const Card& a, const Card& b) { return a.top > b.top; });
        return found;
    }
    // The card under window height `y` in dump `index` ("" when none).
    std::string cardAt(size_t index, long y) const {
        for (const Card& card : cards(index))
            if (y > card.bottom && y < card.top) return card.texture;
        return "";
    }
    // Empty when the cards of dump `index` stand edge to edge (a pixel of rounding
    // allowed) and cover the whole window height; else what is wrong.
    std::string stripFault(size_t index, long windowHeight = 800) const {
        std::vector<Card> all = cards(index);
        if (all.size() != 5) return std::to_string(all.size()) + " cards";
        for (size_t i = 1; i < all.size(); ++i)
            if (std::abs(all[i].top - all[i - 1].bottom) > 1)
                return "gap of " + std::to_string(all[i - 1].bottom - all[i].top) + " above card " +
                       std::to_string(i);
        if (all.front().top < windowHeight) return "top uncovered";
        if (all.back().bottom > 0) return "bottom uncovered";
        return "";
    }
};

}  // namespace engagementflow
