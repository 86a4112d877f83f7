// A widget that places its widget children: where they were put (absolute), top to
// bottom (vertical) or left to right (horizontal), with each child's linear layout
// parameter (margins, gravity). The placement is redone whenever children, their
// sizes or parameters, or the layout's own size change, before the next frame's
// touches and drawing. With clipping on, children show only inside the layout.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };

    static Layout* create();
    bool init() override;

    std::string getDescription() const override { return "Layout"; }

    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _type; }
    void setClippingEnabled(bool enabled) {
        _clipping = enabled;
        markDrawChanged();
    }
    bool isClippingEnabled() const { return _clipping; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag = -1) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void setContentSize(const Size& size) override;

    // Places the children again before the next frame (or now, with forceDoLayout).
    void requestDoLayout() { _dirty = true; }
    void forceDoLayout();

    void update(float dt) override;
    // Only follows its children: it waits.
    float getUpdateIdleTime() const override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               const DrawState& parent) override;
    void onEnter() override;

protected:
    Layout();
    template <typename T, typename... Args>
    friend T* engine::create(Args&&...);
    virtual void doLayout();

private:
    Type _type = Type::ABSOLUTE;
    bool _clipping = false;
    bool _dirty = true;
};

}  // namespace engine
