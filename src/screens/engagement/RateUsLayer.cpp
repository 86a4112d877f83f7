#include "screens/engagement/RateUsLayer.h"

namespace Game {

RateUsLayer* RateUsLayer::create(bool exitMode) { return engine::create<RateUsLayer>(exitMode); }

}  // namespace Game
