// Fragment shader of the shape-clipped painting: like the plain brush
// shader, but every fragment must also fall on a non-transparent texel of
// the shape picture, and the revealed colour is either a target picture
// texel or one flat colour.
#pragma once

// GLSL ES 1.00. The stamp offset v_texCoord_target is measured from the
// shape's top-left corner; divided by the target size it also locates the
// target texel. f_alpha_value_target is declared (the core sets it on every
// program) but has no effect here.
inline constexpr char ScribbleShapeShader_frag[] = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D s_texture_brush;
uniform vec2 v_texSize_brush;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_target;
uniform vec2 v_texCoord_target;
uniform float f_alpha_value_brush;
uniform float f_alpha_value_target;
uniform int v_solid_brush;
uniform sampler2D s_texture_shape;
uniform vec2 v_texSize_shape;
uniform vec4 v_target_color;
uniform int v_taret_type_color;
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec2 offset = v_texCoord_target + v_texCoord * v_texSize_brush;
    vec4 revealed = v_target_color;
    if (v_taret_type_color == 0) {
        revealed = texture2D(s_texture_target, offset / v_texSize_target);
    }
    vec4 shape = texture2D(s_texture_shape, offset / v_texSize_shape);
    if (shape.a == 0.0) discard;
    vec4 color = revealed * v_fragmentColor;
    if (v_solid_brush != 0) {
        gl_FragColor = color;
    } else {
        gl_FragColor = vec4(color.rgb, color.a * length(v_texCoord) / 2.0);
    }
}
)";
