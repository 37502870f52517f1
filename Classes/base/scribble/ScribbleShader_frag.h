// Fragment shader of the brush-through-target painting: the brush texture
// only gates (by its alpha), the colour comes from the target picture texel
// that lies under each brush pixel on the canvas.
#pragma once

// GLSL ES 1.00. v_texCoord runs (0, 0) at the brush picture's top-left to
// (1, 1) at its bottom-right; v_texCoord_target is the stamp's top-left
// corner measured from the target's top-left corner, in target pixels.
inline constexpr char ScribbleShader_frag[] = R"(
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
void main() {
    vec4 brush = texture2D(s_texture_brush, v_texCoord);
    if (brush.a <= f_alpha_value_brush) discard;
    vec2 uv = (v_texCoord_target + v_texCoord * v_texSize_brush) / v_texSize_target;
    vec4 target = texture2D(s_texture_target, uv);
    if (target.a < f_alpha_value_target) discard;
    vec4 color = v_fragmentColor * target;
    if (v_solid_brush == 0) {
        color.a *= length(v_texCoord) / 2.0;
    }
    gl_FragColor = color;
}
)";
