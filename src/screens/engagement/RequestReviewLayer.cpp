#include "screens/engagement/RequestReviewLayer.h"

namespace Game {

RequestReviewLayer* RequestReviewLayer::create(bool exitMode) {
    return engine::create<RequestReviewLayer>(exitMode);
}

}  // namespace Game
