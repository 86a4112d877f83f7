/*
 * Creates linear layout parameters through the engine's shared create helper.
 */
#include "engine/ui/LayoutParameter.h"

namespace engine {

LinearLayoutParameter* LinearLayoutParameter::create() {
    return engine::create<LinearLayoutParameter>();
}

}  // namespace engine
