// The text both painting fragment shaders (ScribbleShader_frag and
// ScribbleShapeShader_frag) share, and joinShaderText, which puts a shader
// together from such pieces at compile time.
#pragma once
#include <cstddef>

// The precision choice and the varyings of ScribbleShader_vert. Fragment
// highp is optional in GLSL ES 1.00: without it the stage runs at mediump,
// which the maths of both shaders (no large values) is exact enough for.
inline constexpr char kScribblePaintPrecisionAndVaryings[] = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec2 v_targetCoord;
)";

// The brush and target uniforms the scribble core sets on every painting
// program.
inline constexpr char kScribblePaintUniforms[] = R"(uniform sampler2D s_texture_brush;
uniform sampler2D s_texture_target;
uniform float f_alpha_value_brush;
uniform float f_alpha_value_target;
uniform int v_solid_brush;
)";

// A shader's text made of pieces, joined when compiling (no start-up work,
// no order of initialisation to mind).
template <size_t N>
struct ShaderText {
    char text[N];
};

template <size_t... Ns>
constexpr ShaderText<(Ns + ... + 0) - sizeof...(Ns) + 1> joinShaderText(const char (&... pieces)[Ns]) {
    ShaderText<(Ns + ... + 0) - sizeof...(Ns) + 1> out{};
    size_t at = 0;
    auto append = [&out, &at](const char* piece, size_t size) {
        for (size_t i = 0; i + 1 < size; ++i) out.text[at++] = piece[i];  // without its terminating zero
    };
    (append(pieces, Ns), ...);
    out.text[at] = '\0';
    return out;
}
