#include "engine/ui/LayoutParameter.h"

namespace engine {

LinearLayoutParameter* LinearLayoutParameter::create() {
    auto* parameter = new LinearLayoutParameter();
    parameter->autorelease();
    return parameter;
}

}  // namespace engine
