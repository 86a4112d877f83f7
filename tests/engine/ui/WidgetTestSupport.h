// Shared pieces of the widget tests: images made in memory and an event log.
#pragma once

#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Widget.h"

namespace enginetest {

// Registers a plain image of that size under `key`, so widgets can load it by name.
inline std::string imageNamed(const std::string& key, int w, int h, uint8_t shade = 255) {
    auto* cache = engine::TextureCache::getInstance();
    if (!cache->getTextureForKey(key))
        cache->addTexture(key, engine::Texture2D::createWithPixels(
                                   w, h, std::vector<uint8_t>(size_t(w) * h * 4, shade)));
    return key;
}

struct TouchEvents {
    std::vector<engine::Widget::TouchEventType> events;
    int clicks = 0;
    void attach(engine::Widget* widget) {
        widget->addTouchEventListener(
            [this](engine::Ref*, engine::Widget::TouchEventType type) { events.push_back(type); });
        widget->addClickEventListener([this](engine::Ref*) { ++clicks; });
    }
    bool has(engine::Widget::TouchEventType type) const {
        return std::find(events.begin(), events.end(), type) != events.end();
    }
};

}  // namespace enginetest
