// A textured quad. Its content size is the size of its texture rectangle;
// the anchor is the centre. A sprite without a texture draws nothing.
// A picture that cannot be loaded is logged with its path and gives an
// empty sprite (never a crash, never null from create(path)).
#pragma once
#include <string>

#include "engine/renderer/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;
class SpriteFrame;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& path);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& path);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Replaces the picture; the texture rectangle becomes the whole texture.
    void setTexture(const std::string& path);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_pTexture; }
    // Pixels from the texture's top-left; also sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const;  // a new frame for the current texture and rect
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; m_blendSet = true; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setFlippedX(bool f) { m_flippedX = f; }
    void setFlippedY(bool f) { m_flippedY = f; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) override;
    const char* getTypeName() const override { return "Sprite"; }

protected:
    Sprite() = default;
    void updateBlendForTexture();
    // Shrinks the quad (node units, x0 y0 x1 y1 the full content box on the
    // way in) to the texels that can show; false when none can.
    bool trimToVisibleTexels(float& x0, float& y0, float& x1, float& y1) const;

    Texture2D* m_pTexture = nullptr;  // retained
    Rect m_textureRect;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool m_blendSet = false;
    bool m_flippedX = false, m_flippedY = false;
};

}  // namespace eng
