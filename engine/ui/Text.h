// A text widget: a system-font label that can take touches (touch is off until
// setTouchEnabled(true)) and reports began, moved, ended and cancelled like any
// widget. Its size is the label's.
#pragma once

#include <string>

#include "engine/text/TextStyle.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    std::string getDescription() const override { return "Text"; }
    std::string getDumpText() const override { return getString(); }

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    void enableOutline(const Color4B& color, int width = 1);

    // The label that draws the text.
    Label* getVirtualRenderer() const { return _label; }

    const Size& getContentSize() const override;
    void setContentSize(const Size& size) override { setTextAreaSize(size); }

protected:
    Text() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);

private:
    Label* _label = nullptr;  // child
};

}  // namespace engine
