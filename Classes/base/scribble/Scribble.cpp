// The painting core: shader set-up, uniforms, stroke sampling and stamping.
#include "base/scribble/Scribble.h"

#include <cmath>

#include "base/scribble/ScribbleShader_frag.h"
#include "base/scribble/ScribbleShader_vert.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace {

// The source path the log lines of this file name.
const char* const kSourcePath = "Classes/base/scribble/Scribble";
const char* const kShaderKey = "kScribbleShaderName";
const char* const kAlphaRangeText = "Apha value must in [0.0,1.0]";

}  // namespace

void setShaderPrograms(eng::Node* node, eng::GLProgram* program) {
    if (!node) return;
    node->setGLProgram(program);
    const std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) {
        if (child) setShaderPrograms(child, program);
    }
}

Scribble::Scribble(eng::Sprite* brush) : m_pBrush(brush) { ENG_SAFE_RETAIN(m_pBrush); }

Scribble::~Scribble() {
    // The program lives on in the program cache after this painter is gone;
    // its store lets go of the brush and target pictures now, so that they
    // leave the texture cache with the scene that painted.
    if (eng::GLProgram* program = getProgram()) {
        program->setUniformTexture("s_texture_brush", nullptr);
        program->setUniformTexture("s_texture_target", nullptr);
    }
    ENG_SAFE_RELEASE_NULL(m_pTarget);
    ENG_SAFE_RELEASE_NULL(m_pBrush);
}

eng::GLProgram* Scribble::getProgram() const { return m_pBrush ? m_pBrush->getGLProgram() : nullptr; }

eng::GLProgram* Scribble::loadShader(const char* fragmentSource, const std::string& key) {
    eng::GLProgram* program = eng::GLProgram::createWithByteArrays(ScribbleShader_vert, fragmentSource);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        eng::log("OpenGL error 0x%04X in %s %s %d\n", unsigned(error), kSourcePath, "loadShader", __LINE__);
    }
    if (!program) return nullptr;
    // The cache keeps the newest program alive; brushes hold their own.
    eng::GLProgramCache::getInstance()->addGLProgram(program, key);
    return program;
}

void Scribble::setBrushShader() {
    eng::GLProgram* program = loadShader(ScribbleShader_frag, kShaderKey);
    if (!program || !m_pBrush || program == m_pBrush->getGLProgram()) return;
    setShaderPrograms(m_pBrush, program);
    setBrushAlphaTestValue(0.f);
    setTargetAlphaTestValue(0.f);
    setTargetSolid(true);
    setBrushTexture();
}

void Scribble::setBrush(eng::Texture2D* texture) {
    if (!m_pBrush || !texture) return;
    m_pBrush->setTexture(texture);
    const eng::Size size = texture->getContentSize();
    m_pBrush->setTextureRect(eng::Rect(0, 0, size.width, size.height));
    setBrushTexture();
}

void Scribble::setBrushTexture() {
    eng::GLProgram* program = getProgram();
    if (!program) return;
    const eng::Size& size = m_pBrush->getContentSize();
    program->setUniformVec2("v_texSize_brush", eng::Vec2(size.width, size.height));
    program->setUniformTexture("s_texture_brush", m_pBrush->getTexture());
}

void Scribble::setBrushType(BrushType type) {
    m_brushType = type;
    if (!m_pBrush) return;
    switch (type) {
        // The second of a paint stamp's two draws (the first makes room, see
        // stamp): the revealed colour, times the brush's coverage, is added.
        case Paint: m_pBrush->setBlendFunc(eng::BlendFunc{GL_ONE, GL_ONE}); break;
        case Erase: m_pBrush->setBlendFunc(eng::BlendFunc{GL_ZERO, GL_ZERO}); break;
        default: break;  // stored, blending left as it was
    }
}

void Scribble::setBrushAlphaTestValue(float value) {
    // Out of range is reported, yet applied as given.
    if (value > 1.f || value < 0.f) eng::assertReport(kSourcePath, "setBrushAlphaTestValue", __LINE__, kAlphaRangeText);
    if (eng::GLProgram* program = getProgram()) program->setUniformFloat("f_alpha_value_brush", value);
}

void Scribble::setTargetAlphaTestValue(float value) {
    if (value > 1.f || value < 0.f) eng::assertReport(kSourcePath, "setTargetAlphaTestValue", __LINE__, kAlphaRangeText);
    if (eng::GLProgram* program = getProgram()) program->setUniformFloat("f_alpha_value_target", value);
}

void Scribble::setTargetSolid(bool solid) {
    if (eng::GLProgram* program = getProgram()) program->setUniformInt("v_solid_brush", solid ? 1 : 0);
}

void Scribble::setTarget(eng::Sprite* target) {
    if (!target) {
        eng::assertReport(kSourcePath, "setTarget", __LINE__, "target is null");
        return;
    }
    // The same picture is not re-bound: the current sprite and its position stay.
    if (m_pTarget && target->getTexture() == m_pTarget->getTexture()) return;
    target->retain();
    ENG_SAFE_RELEASE(m_pTarget);
    m_pTarget = target;
    setTargetTexture(m_pTarget);
}

eng::Sprite* Scribble::getTarget() const { return m_pTarget; }

void Scribble::setTargetTexture(eng::Sprite* target) {
    eng::GLProgram* program = getProgram();
    if (!target || !program) return;
    const eng::Size& size = target->getContentSize();
    program->setUniformVec2("v_texSize_target", eng::Vec2(size.width, size.height));
    program->setUniformTexture("s_texture_target", target->getTexture());
}

bool Scribble::isReadyToPaint() const { return m_pTarget != nullptr; }

bool Scribble::makesRoomForPaint() const { return m_brushType == Paint; }

int Scribble::getStrokeSpacing() const {
    if (!m_pBrush) return 1;
    const double spacing = double(m_pBrush->getContentSize().width) / 4.0 * double(m_pBrush->getScaleX());
    // A brush under 4 pixels wide would give 0, with which a stroke could
    // never advance; such brushes stamp every pixel instead.
    const int whole = int(std::trunc(spacing));
    return whole < 1 ? 1 : whole;
}

std::vector<eng::Vec2> Scribble::interpolate(const eng::Vec2& from, const eng::Vec2& to, float step) const {
    std::vector<eng::Vec2> points;
    interpolateInto(from, to, step, points);
    return points;
}

void Scribble::interpolateInto(const eng::Vec2& from, const eng::Vec2& to, float step,
                               std::vector<eng::Vec2>& points) const {
    points.clear();
    const float d = from.distance(to);
    const int n = int(d);
    const eng::Vec2 delta = to - from;
    int i = 0;
    while (i < n) {
        points.push_back(from + delta * (float(i) / d));
        int next = int(float(i) + step);
        // A step below one pixel (or not a number) would never reach n.
        if (!(next > i)) next = i + 1;
        i = next;
    }
}

// The two shapes below paint from a member buffer, so a stroke allocates
// nothing once the buffer has grown. A paint call made from inside another
// (none is) would need a buffer of its own.
void Scribble::paint(eng::RenderTexture* canvas, const eng::Vec2& point, bool redrawable) {
    m_stroke.assign(1, point);
    paint(canvas, m_stroke, redrawable);
}

void Scribble::paint(eng::RenderTexture* canvas, const eng::Vec2& from, const eng::Vec2& to, bool redrawable) {
    interpolateInto(from, to, float(getStrokeSpacing()), m_stroke);
    paint(canvas, m_stroke, redrawable);
}

void Scribble::paint(eng::RenderTexture* canvas, const std::vector<eng::Vec2>& points, bool redrawable) {
    m_stamps.clear();
    if (!canvas || !canvas->getSprite() || !m_pBrush || points.empty()) return;
    // Before a target is known the target sampler is unset: nothing is stamped.
    if (!isReadyToPaint()) return;
    // The canvas does not move while one call paints.
    const eng::AffineTransform worldToCanvas = canvas->getSprite()->getWorldToNodeTransform();
    for (const eng::Vec2& world : points) m_stamps.push_back(worldToCanvas.apply(world));
    stamp(canvas, m_stamps, redrawable);
}

void Scribble::stamp(eng::RenderTexture* canvas, const std::vector<eng::Vec2>& canvasPoints, bool redrawable) {
    if (!canvas || !canvas->getSprite() || !m_pBrush || canvasPoints.empty() || !isReadyToPaint()) return;
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    // The box the stamps cover, a pixel wider for the brush's filtering.
    float left = 0, bottom = 0, right = 0, top = 0;
    for (size_t i = 0; i < canvasPoints.size(); ++i) {
        m_pBrush->setPosition(canvasPoints[i]);
        const eng::Rect b = m_pBrush->getBoundingBox();
        if (i == 0 || b.getMinX() < left) left = b.getMinX();
        if (i == 0 || b.getMinY() < bottom) bottom = b.getMinY();
        if (i == 0 || b.getMaxX() > right) right = b.getMaxX();
        if (i == 0 || b.getMaxY() > top) top = b.getMaxY();
    }
    const int x0 = int(std::floor(left)) - 1, y0 = int(std::floor(bottom)) - 1;
    const int x1 = int(std::ceil(right)) + 1, y1 = int(std::ceil(top)) + 1;
    // One canvas pass for the whole call: each queued stamp keeps the
    // uniform values it was queued with, and the stamps reach the canvas in
    // order when the pass renders. The pass stays queued: strokes made
    // during input and update run at the start of the frame's render, all
    // before the screen's pass samples the canvas.
    //
    // A paint stamp moves the canvas towards the target by the brush's
    // coverage (ScribbleShader_frag): one draw keeps (1 - coverage) of what
    // the canvas holds, the next adds coverage times the target. So a soft
    // rim blends into what lies there, and passes add up to the target.
    eng::GLProgram* program = getProgram();
    const bool twoDraws = makesRoomForPaint() && program;
    const eng::BlendFunc lay = m_pBrush->getBlendFunc();
    static const std::string kStampPass = "v_stamp_pass";
    canvas->beginIn(x0, y0, x1 - x0, y1 - y0, redrawable);
    for (const eng::Vec2& p : canvasPoints) {
        setPaintPosition(p);
        m_pBrush->setPosition(p);
        if (twoDraws) {
            program->setUniformInt(kStampPass, 1);
            m_pBrush->setBlendFunc(eng::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
            m_pBrush->visit(renderer);
            program->setUniformInt(kStampPass, 0);
            m_pBrush->setBlendFunc(lay);
        }
        m_pBrush->visit(renderer);
    }
    canvas->end();
}

void Scribble::setPaintPosition(const eng::Vec2& point) {
    eng::GLProgram* program = getProgram();
    eng::Sprite* target = getTarget();
    if (!program || !target) return;
    const eng::Vec2& t = target->getPosition();
    const eng::Size& ts = target->getContentSize();
    const eng::Size& bs = m_pBrush->getContentSize();
    const double u = (double(point.x) - t.x) + ts.width / 2.0 - bs.width / 2.0;
    const double v = ts.height - ((double(point.y) - t.y) + ts.height / 2.0 + bs.height / 2.0);
    // Set once a stamp: the name is made once, not per call.
    static const std::string kTexCoordTarget = "v_texCoord_target";
    program->setUniformVec2(kTexCoordTarget, eng::Vec2(float(u), float(v)));
}

void Scribble::antiAliasing(eng::RenderTexture* canvas) {
    if (eng::Texture2D* texture = canvas ? canvas->getTexture() : nullptr) texture->setAntiAliasTexParameters();
}

void Scribble::disAntiAliasing(eng::RenderTexture* canvas) {
    if (eng::Texture2D* texture = canvas ? canvas->getTexture() : nullptr) texture->setAliasTexParameters();
}

void Scribble::removeTargetObserver(eng::RenderTexture* canvas) {
    if (!canvas) return;
    eng::NotificationCenter* centre = eng::NotificationCenter::getInstance();
    centre->removeObserver(canvas, eng::kEventComeToBackground);
    centre->removeObserver(canvas, eng::kEventComeToForeground);
}
