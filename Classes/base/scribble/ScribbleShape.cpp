// Shape-clipped painting core.
#include "base/scribble/ScribbleShape.h"

#include "base/scribble/ScribbleShapeShader_frag.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/scene/Sprite.h"

namespace {
const char* const kShaderKey = "kScribbleShaderName";
}  // namespace

ScribbleShape::ScribbleShape(eng::Sprite* brush) : Scribble(brush) {}

ScribbleShape::~ScribbleShape() { ENG_SAFE_RELEASE_NULL(m_pShape); }

// Runs its setup only when the brush is not already on this program, so repeated calls leave the
// uniforms alone.
void ScribbleShape::setBrushShader() {
    eng::GLProgram* program = loadShader(ScribbleShapeShader_frag, kShaderKey);
    if (!program || !m_pBrush || program == m_pBrush->getGLProgram()) return;
    setShaderPrograms(m_pBrush, program);
    setBrushAlphaTestValue(0.f);
    setTargetAlphaTestValue(0.f);
    setTargetSolid(true);
    setBrushTexture();
}

void ScribbleShape::setBrushType(BrushType type) {
    Scribble::setBrushType(type);
    // Set after the base call so that this blend function is the one left in force for Paint;
    // other types keep what the base set.
    if (type == Paint && m_pBrush) m_pBrush->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
}

void ScribbleShape::setTarget(eng::Sprite* target) {
    Scribble::setTarget(target);  // reports a null sprite
    if (!target) return;          // and then stays in the current mode
    m_bColorMode = false;
    // Zero makes the fragment shader sample the target picture instead of using v_target_color.
    if (eng::GLProgram* program = getProgram()) program->setUniformInt("v_taret_type_color", 0);
}

eng::Sprite* ScribbleShape::getTarget() const { return m_pShape; }

void ScribbleShape::setTarget(float r, float g, float b, float a) {
    eng::GLProgram* program = getProgram();
    // Leaves before the flag is set, so isReadyToPaint never counts a colour that was not
    // uploaded.
    if (!program) return;
    program->setUniformVec4("v_target_color", r, g, b, a);
    program->setUniformInt("v_taret_type_color", 1);
    m_bColorMode = true;
}

void ScribbleShape::setShape(eng::Sprite* shape) {
    if (!shape) return;
    // The same picture is not re-bound: the current sprite and its position stay.
    if (m_pShape && shape->getTexture() == m_pShape->getTexture()) return;
    // Retained before the old shape is released, so the new sprite survives even if the old one
    // held the last other reference to it.
    shape->retain();
    ENG_SAFE_RELEASE(m_pShape);
    m_pShape = shape;
    setShapeTexture(m_pShape);
}

void ScribbleShape::setShapeTexture(eng::Sprite* shape) {
    eng::GLProgram* program = getProgram();
    if (!shape || !program) return;
    const eng::Size& size = shape->getContentSize();
    // The size turns a stamp offset into a shape coordinate: 50 units into a shape 200 wide gives
    // 0.25.
    program->setUniformVec2("v_texSize_shape", eng::Vec2(size.width, size.height));
    program->setUniformTexture("s_texture_shape", shape->getTexture());
}

bool ScribbleShape::isReadyToPaint() const { return m_pShape && (m_bColorMode || m_pTarget); }

bool ScribbleShape::makesRoomForPaint() const { return false; }
