// Fragment shader of the shape-clipped painting: like the plain brush
// shader, but every fragment must also fall on a non-transparent texel of
// the shape picture, and the revealed colour is either a target picture
// texel or one flat colour.
#pragma once
#include "base/scribble/ScribblePaintPrelude.h"

// GLSL ES 1.00, with ScribbleShader_vert. The stamp offset v_texCoord_target
// is measured from the shape's top-left corner; divided by the shape size it
// locates the shape texel (v_shapeCoord), divided by the target size the
// target texel (v_targetCoord). f_alpha_value_target is declared (the core
// sets it on every program) but has no effect here.
inline constexpr auto kScribbleShapeShaderFragText = joinShaderText(kScribblePaintPrecisionAndVaryings, R"(varying vec2 v_shapeCoord;
)",
                                                                    kScribblePaintUniforms, R"(uniform sampler2D s_texture_shape;
uniform vec4 v_target_color;
uniform int v_taret_type_color;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec4 revealed = v_target_color;
    if (v_taret_type_color == 0) {
        revealed = texture2D(s_texture_target, v_targetCoord);
    }
    vec4 shape = texture2D(s_texture_shape, v_shapeCoord);
    if (shape.a == 0.0) discard;
    vec4 color = revealed * v_fragmentColor;
    if (v_solid_brush != 0) {
        gl_FragColor = color;
    } else {
        gl_FragColor = vec4(color.rgb, color.a * length(v_texCoord) / 2.0);
    }
}
)");
inline constexpr const char* ScribbleShapeShader_frag = kScribbleShapeShaderFragText.text;
