// Blend factors and the source/destination pair a drawable blends with,
// without the GL headers: node and particle headers hold a BlendFunc, and
// their includers need not see GL. The factor values are GLES 2.0's own
// (the renderer checks that at compile time), so a GL_... constant and a
// kBlend... constant name the same factor.
#pragma once

namespace eng {

// Every blend factor of GLES 2.0, by its GL value.
enum BlendFactor : unsigned int {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcColor = 0x0300,
    kBlendOneMinusSrcColor = 0x0301,
    kBlendSrcAlpha = 0x0302,
    kBlendOneMinusSrcAlpha = 0x0303,
    kBlendDstAlpha = 0x0304,
    kBlendOneMinusDstAlpha = 0x0305,
    kBlendDstColor = 0x0306,
    kBlendOneMinusDstColor = 0x0307,
    kBlendSrcAlphaSaturate = 0x0308,
    kBlendConstantColor = 0x8001,
    kBlendOneMinusConstantColor = 0x8002,
    kBlendConstantAlpha = 0x8003,
    kBlendOneMinusConstantAlpha = 0x8004,
};

// Whether a number read from a file is one of the factors above.
bool isBlendFactor(unsigned int value);

struct BlendFunc {
    // Plain unsigned values (GLenum is unsigned int), so GL code can pass
    // GL_... constants straight in.
    unsigned int src = kBlendOne;
    unsigned int dst = kBlendOneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
    static const BlendFunc DISABLE;                  // ONE, ZERO
};
inline const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{kBlendOne, kBlendOneMinusSrcAlpha};
inline const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{kBlendSrcAlpha, kBlendOneMinusSrcAlpha};
inline const BlendFunc BlendFunc::ADDITIVE{kBlendSrcAlpha, kBlendOne};
inline const BlendFunc BlendFunc::DISABLE{kBlendOne, kBlendZero};

}  // namespace eng
