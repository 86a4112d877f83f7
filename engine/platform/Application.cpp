/*
 * Records the one application delegate when it is constructed and hands it out through a static
 * accessor; the language query is passed on to Device.
 */
#include "engine/platform/Application.h"

#include <cassert>

#include "engine/platform/Device.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
}

Application::Application() {
    assert(!gInstance && "only one application delegate may exist");
    gInstance = this;
}

Application::~Application() {
    // Only the registered object clears the pointer.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() { return gInstance; }

std::string Application::getCurrentLanguageCode() const { return Device::getLanguageCode(); }

}  // namespace engine
