// Blend factor checks, and the proof that the GL-free factor values are
// GL's own.
#include "engine/renderer/BlendFunc.h"

#include "engine/renderer/GL.h"

namespace eng {

// Ties the GL-free blend factors to the GLES headers and tells whether a number is one of them.
// The assertions cost nothing at run time: a constant that differs from GL's value stops the
// build, so code may pass either name to GL.
static_assert(kBlendZero == GL_ZERO && kBlendOne == GL_ONE);
static_assert(kBlendSrcColor == GL_SRC_COLOR && kBlendOneMinusSrcColor == GL_ONE_MINUS_SRC_COLOR);
static_assert(kBlendSrcAlpha == GL_SRC_ALPHA && kBlendOneMinusSrcAlpha == GL_ONE_MINUS_SRC_ALPHA);
static_assert(kBlendDstAlpha == GL_DST_ALPHA && kBlendOneMinusDstAlpha == GL_ONE_MINUS_DST_ALPHA);
static_assert(kBlendDstColor == GL_DST_COLOR && kBlendOneMinusDstColor == GL_ONE_MINUS_DST_COLOR);
static_assert(kBlendSrcAlphaSaturate == GL_SRC_ALPHA_SATURATE);
static_assert(kBlendConstantColor == GL_CONSTANT_COLOR && kBlendOneMinusConstantColor == GL_ONE_MINUS_CONSTANT_COLOR);
static_assert(kBlendConstantAlpha == GL_CONSTANT_ALPHA && kBlendOneMinusConstantAlpha == GL_ONE_MINUS_CONSTANT_ALPHA);

// Lists the factors one by one because their values have gaps: 0 and 1 are accepted, 2 is not, and
// 0x0308 is accepted while 0x0309 is not. A factor added to the enum must be added here as well.
bool isBlendFactor(unsigned int value) {
    switch (value) {
    case kBlendZero: case kBlendOne:
    case kBlendSrcColor: case kBlendOneMinusSrcColor: case kBlendSrcAlpha: case kBlendOneMinusSrcAlpha:
    case kBlendDstAlpha: case kBlendOneMinusDstAlpha: case kBlendDstColor: case kBlendOneMinusDstColor:
    case kBlendSrcAlphaSaturate:
    case kBlendConstantColor: case kBlendOneMinusConstantColor:
    case kBlendConstantAlpha: case kBlendOneMinusConstantAlpha:
        return true;
    default:
        return false;
    }
}

}  // namespace eng
