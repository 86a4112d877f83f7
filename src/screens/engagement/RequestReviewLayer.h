// Game::RequestReviewLayer: the larger review page: a line to rate the game, a line
// of sharing buttons, a line asking for suggestions, and "No, Thanks". The social
// buttons act as on the settings screen (Rate marks the game rated); "No, Thanks"
// marks it rated too and dismisses the popup; the close button and the back key
// dismiss it without marking (EngagementPopupLayer).
#pragma once

#include "engine/base/Create.h"
#include "screens/engagement/EngagementPopupLayer.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Game {

class RequestReviewLayer : public EngagementPopupLayer {
public:
    // Autoreleased; the caller adds it.
    static RequestReviewLayer* create(bool exitMode);

    bool init(bool exitMode);
    std::string getDescription() const override { return "RequestReviewLayer"; }

    engine::Text* getNoThanks() const { return _noThanks; }

protected:
    RequestReviewLayer() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    // A line's label at `y`, left-anchored at the line's start; a text too long for
    // `maxWidth` shrinks to it.
    engine::Node* addLineLabel(const std::string& text, float y, float maxWidth);

    engine::Text* _noThanks = nullptr;  // child of the background
};

}  // namespace Game
