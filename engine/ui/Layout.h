// eng::ui::Layout: a panel widget. It may fill its rectangle with a colour or
// a stretched picture, and may clip its children to its rectangle (scissor).
// A clipping panel also limits touches: a child widget takes a touch only
// where the panel contains the touch point.
#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    void setBackgroundColor(const Color4B& color);
    void removeBackgroundColor() { m_hasBackgroundColor = false; }
    bool hasBackgroundColor() const { return m_hasBackgroundColor; }
    const Color4B& getBackgroundColor() const { return m_backgroundColor; }
    // Drawn stretched to the content size; false (and a log line) when the
    // picture cannot be loaded.
    bool setBackgroundImage(const std::string& path);
    Sprite* getBackgroundImage() const { return m_pBackgroundImage; }

    void setClippingEnabled(bool clip) { m_clipping = clip; }
    bool isClippingEnabled() const { return m_clipping; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) override;
    using Node::visit;
    void draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) override;
    const char* getTypeName() const override { return "Layout"; }

protected:
    Layout() = default;
    void onSizeChanged() override;
    void fitBackgroundImage();

    bool m_hasBackgroundColor = false;
    Color4B m_backgroundColor{0, 0, 0, 0};
    Sprite* m_pBackgroundImage = nullptr;  // a child
    bool m_clipping = false;
};

}  // namespace eng::ui
