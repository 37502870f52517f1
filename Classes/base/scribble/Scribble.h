// Scribble: the brush-through-target painting core. A brush sprite (used
// only as a mask) is stamped into a render-to-texture canvas; wherever the
// mask lets a pixel through, the canvas receives the colour of the target
// picture at that canvas position. The work is done by a fragment shader of
// our own attached to the brush; this class keeps its uniforms up to date
// and draws one canvas pass per paint call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {
class GLProgram;
class Node;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace eng

// Gives the node the program, then every child below it (walked over a
// copy of each child list, so a program change cannot upset the walk).
void setShaderPrograms(eng::Node* node, eng::GLProgram* program);

class Scribble {
public:
    enum BrushType : int32_t {
        Paint = 0,  // stamped pixels move towards the revealed target colour by the brush's alpha
        Erase = 1,  // stamped pixels become (0, 0, 0, 0)
    };

    // Takes a reference on the brush. Not ready until setBrushShader and
    // setBrushType have been called (the canvas nodes do it at once).
    explicit Scribble(eng::Sprite* brush);
    virtual ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    virtual void setBrushShader();
    virtual void setBrushType(BrushType type);
    virtual void setTarget(eng::Sprite* target);
    virtual eng::Sprite* getTarget() const;

    eng::Sprite* getBrush() const { return m_pBrush; }
    BrushType getBrushType() const { return m_brushType; }

    // Builds a program from the painting vertex shader (ScribbleShader_vert,
    // which works out the target and shape coordinates) and the given
    // fragment source and registers it under the key (replacing any entry).
    eng::GLProgram* loadShader(const char* fragmentSource, const std::string& key);

    // The brush shows the whole texture, and the shader gets it as the mask.
    void setBrush(eng::Texture2D* texture);
    void setBrushTexture();
    void setBrushAlphaTestValue(float value);
    void setTargetAlphaTestValue(float value);
    void setTargetSolid(bool solid);
    void setTargetTexture(eng::Sprite* target);

    // Points are world coordinates. Redrawable: the caller keeps the stamps
    // (getLastStamps) to stamp them again after a lost context, so the
    // canvas may copy them at the end of the stroke (RenderTexture::beginIn).
    void paint(eng::RenderTexture* canvas, const eng::Vec2& point, bool redrawable = false);
    void paint(eng::RenderTexture* canvas, const eng::Vec2& from, const eng::Vec2& to, bool redrawable = false);
    void paint(eng::RenderTexture* canvas, const std::vector<eng::Vec2>& points, bool redrawable = false);
    // Stamps at canvas pixels (from the canvas's bottom-left), in one pass
    // over the box they cover.
    void stamp(eng::RenderTexture* canvas, const std::vector<eng::Vec2>& canvasPoints, bool redrawable);
    // The canvas pixels the last paint call stamped at.
    const std::vector<eng::Vec2>& getLastStamps() const { return m_stamps; }
    // The stroke sampler: from the start point, every step pixels, never the
    // end point itself.
    std::vector<eng::Vec2> interpolate(const eng::Vec2& from, const eng::Vec2& to, float step) const;
    // The same points into out (emptied first; its capacity is kept).
    void interpolateInto(const eng::Vec2& from, const eng::Vec2& to, float step, std::vector<eng::Vec2>& out) const;
    // Stamp distance of a stroke: a quarter of the brush width at its
    // horizontal scale, in whole pixels, at least 1.
    int getStrokeSpacing() const;
    // Offset of a stamp at canvas pixel p from the target's top-left corner.
    void setPaintPosition(const eng::Vec2& point);

    static void antiAliasing(eng::RenderTexture* canvas);
    static void disAntiAliasing(eng::RenderTexture* canvas);
    // The canvas stops reacting to the app leaving or re-entering the
    // foreground: going to the background no longer reads its pixels back.
    // The host's explicit save before a context loss still covers it, so a
    // child's painting is never dropped by a lost context.
    static void removeTargetObserver(eng::RenderTexture* canvas);

protected:
    // Whether a stamp can show anything yet; without a target the shader's
    // target sampler is unset, so nothing is drawn at all.
    virtual bool isReadyToPaint() const;
    // Whether each stamp first takes the brush's coverage out of the canvas
    // (so that its second draw, blended additively, lays the target in its
    // place): true for Paint here; the shape variant composites instead.
    virtual bool makesRoomForPaint() const;
    eng::GLProgram* getProgram() const;

    eng::Sprite* m_pBrush = nullptr;   // retained
    BrushType m_brushType = Paint;
    eng::Sprite* m_pTarget = nullptr;  // retained

private:
    std::vector<eng::Vec2> m_stroke;  // the world points of one paint call, reused
    std::vector<eng::Vec2> m_stamps;  // the same in canvas pixels, reused
};
