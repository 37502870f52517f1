// Fragment shader of the brush-through-target painting: the brush texture
// only gates (by its alpha), the colour comes from the target picture texel
// that lies under each brush pixel on the canvas.
#pragma once
#include "base/scribble/ScribblePaintPrelude.h"

// GLSL ES 1.00, with ScribbleShader_vert. v_texCoord runs (0, 0) at the
// brush picture's top-left to (1, 1) at its bottom-right; v_targetCoord is
// the target texel under the brush pixel, worked out by the vertex stage.
inline constexpr auto kScribbleShaderFragText = joinShaderText(kScribblePaintPrecisionAndVaryings, kScribblePaintUniforms,
                                                               R"(void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec4 target = texture2D(s_texture_target, v_targetCoord);
    if (target.a < f_alpha_value_target) discard;
    vec4 color = v_fragmentColor * target;
    if (v_solid_brush == 0) {
        color.a *= length(v_texCoord) / 2.0;
    }
    gl_FragColor = color;
}
)");
inline constexpr const char* ScribbleShader_frag = kScribbleShaderFragText.text;
