// A button: a normal image, and optionally a pressed and a disabled one (each
// stretched as a nine-slice when scale9 is on). Pressed, it shows its pressed image
// and, with the pressed action enabled, zooms its images to 1 + zoom scale (1.1 by
// default) and back on release. Its size is its normal image's, or the size set.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Scale9Sprite;

class Button : public Widget {
public:
    static Button* create();
    // Empty names leave that image out.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");
    bool init() override;

    std::string getDescription() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    // The stretchable centre of every image, in its pixels (see Scale9Sprite).
    void setCapInsets(const Rect& capInsets);

    void setPressedActionEnabled(bool enabled) { _pressedAction = enabled; }
    bool isPressedActionEnabled() const { return _pressedAction; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // A set size wins over the normal image's from then on.
    void setContentSize(const Size& size) override;
    // Back to the normal image's size.
    void ignoreContentAdaptWithSize(bool ignore);

    Scale9Sprite* getNormalRenderer() const { return _normal; }
    Scale9Sprite* getPressedRenderer() const { return _pressed; }
    Scale9Sprite* getDisabledRenderer() const { return _disabled; }
    // The image shown now.
    Scale9Sprite* getShownRenderer() const;

protected:
    Button() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    void onPressStateChanged() override;

private:
    void loadInto(Scale9Sprite*& renderer, const std::string& file);
    void layoutRenderers();

    Scale9Sprite* _normal = nullptr;  // children, created with the button
    Scale9Sprite* _pressed = nullptr;
    Scale9Sprite* _disabled = nullptr;
    bool _hasPressed = false, _hasDisabled = false;
    bool _scale9 = false;
    bool _pressedAction = false;
    bool _customSize = false;
    float _zoomScale = 0.1f;
};

}  // namespace engine
