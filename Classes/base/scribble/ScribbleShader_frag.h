// Fragment shader of the brush-through-target painting: the brush texture
// gives only coverage (its alpha), the colour comes from the target picture
// texel that lies under each brush pixel on the canvas.
#pragma once
#include "base/scribble/ScribblePaintPrelude.h"

// GLSL ES 1.00, with ScribbleShader_vert. v_texCoord runs (0, 0) at the
// brush picture's top-left to (1, 1) at its bottom-right; v_targetCoord is
// the target texel under the brush pixel, worked out by the vertex stage.
// A paint stamp is drawn twice so that the canvas moves towards the target
// by the brush's coverage c, whatever it held: pass 1 (blended ZERO,
// ONE_MINUS_SRC_ALPHA) leaves (1 - c) of the canvas, pass 0 (blended ONE,
// ONE) adds c of the target. Where c is 1 the canvas becomes the target;
// at a soft rim stamps add up towards it and never past it, so overlaps
// leave no darker seam and a translucent target stays as translucent.
inline constexpr auto kScribbleShaderFragText = joinShaderText(kScribblePaintPrecisionAndVaryings, kScribblePaintUniforms,
                                                               R"(uniform int v_stamp_pass;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec4 target = texture2D(s_texture_target, v_targetCoord);
    if (target.a < f_alpha_value_target) discard;
    vec4 color = v_fragmentColor * target;
    if (v_solid_brush == 0) {
        color.a *= length(v_texCoord) / 2.0;
    }
    if (v_stamp_pass == 1) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, brush.a);
    } else {
        gl_FragColor = color * brush.a;
    }
}
)");
inline constexpr const char* ScribbleShader_frag = kScribbleShaderFragText.text;
