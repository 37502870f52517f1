// ShapeButton: a sprite that acts as a button whose touchable area is the
// opaque part of its own picture. A pixel snapshot taken when the button is
// built decides whether a touch is claimed (alpha above 50), so a touch on a
// transparent corner falls through to whatever is drawn behind. Grey while
// pressed; the click callback runs on a release inside the bounding box.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

namespace eng {
class Image;
class Touch;
class Event;
}  // namespace eng

class ShapeButton : public eng::Sprite {
public:
    using ClickCallback = std::function<void(ShapeButton*)>;
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    // Null (logged) when the picture cannot be loaded.
    static ShapeButton* create(const std::string& file);
    ~ShapeButton() override;

    // Installs the touch handling and takes the snapshot.
    void initButton();
    void setClickCall(const ClickCallback& callback) { m_clickCallback = callback; }

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    bool isTouched() const { return m_bTouched; }
    const Pixel& getSampledColor() const { return m_sampled; }
    const eng::Image* getSnapshot() const { return m_pSnapshot.get(); }
    const char* getTypeName() const override { return "ShapeButton"; }

protected:
    ShapeButton() = default;
    void takeSnapshot();

    eng::RefOwner<eng::Image> m_pSnapshot;
    bool m_bTouched = false;
    Pixel m_sampled;
    ClickCallback m_clickCallback;
};
