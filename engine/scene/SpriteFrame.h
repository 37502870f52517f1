// A rectangle of a texture, in pixels measured from the texture's top-left.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace eng {

class Texture2D;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(const std::string& path, const Rect& rect);
    ~SpriteFrame() override;
    Texture2D* getTexture() const { return m_pTexture; }
    const Rect& getRect() const { return m_rect; }
    Size getOriginalSize() const { return m_rect.size; }

protected:
    SpriteFrame() = default;  // made only by create()

private:
    Texture2D* m_pTexture = nullptr;  // retained
    Rect m_rect;
};

}  // namespace eng
