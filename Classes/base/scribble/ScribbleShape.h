// ScribbleShape: the painting core for colouring-in. Every stamp is clipped
// by a shape picture (paint lands only where the shape is not fully
// transparent), reveals either a target picture or one flat colour, and is
// composited over the canvas instead of replacing it. Stamp offsets are
// measured from the shape's top-left corner, which is why getTarget gives
// the shape.
#pragma once
#include "base/scribble/Scribble.h"

class ScribbleShape : public Scribble {
public:
    explicit ScribbleShape(eng::Sprite* brush);
    ~ScribbleShape() override;

    void setBrushShader() override;
    // Paint composites with premultiplied alpha; Erase still clears.
    void setBrushType(BrushType type) override;
    // Reveal a target picture (switches back from a flat colour).
    void setTarget(eng::Sprite* target) override;
    // The shape, from whose top-left corner stamps are laid out.
    eng::Sprite* getTarget() const override;

    // Reveal one flat colour; a target picture stays registered, unsampled.
    void setTarget(float r, float g, float b, float a);
    void setShape(eng::Sprite* shape);
    void setShapeTexture(eng::Sprite* shape);

    eng::Sprite* getShape() const { return m_pShape; }
    // The target picture (the base class's target).
    eng::Sprite* getTargetPicture() const { return m_pTarget; }
    bool isColorMode() const { return m_bColorMode; }

protected:
    // Nothing is stamped before a shape is set, nor in picture mode before
    // a picture is set: those samplers would be unset.
    bool isReadyToPaint() const override;
    // Paint composites over the canvas in one draw.
    bool makesRoomForPaint() const override;

    eng::Sprite* m_pShape = nullptr;  // retained
    bool m_bColorMode = false;
};
