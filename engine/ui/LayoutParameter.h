// How a widget sits in a linear layout: margins around it and its gravity across
// the layout's direction (left/right/centre in a vertical layout, top/bottom/centre
// in a horizontal one).
#pragma once

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margin&) const = default;
};

class LayoutParameter : public Ref {
public:
    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }

protected:
    LayoutParameter() = default;

private:
    Margin _margin;
};

class LinearLayoutParameter : public LayoutParameter {
public:
    enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };

    static LinearLayoutParameter* create();
    void setGravity(LinearGravity gravity) { _gravity = gravity; }
    LinearGravity getGravity() const { return _gravity; }

private:
    LinearLayoutParameter() = default;
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    LinearGravity _gravity = LinearGravity::NONE;
};

}  // namespace engine
