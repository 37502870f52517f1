// Vertex shader of both painting programs: the standard sprite stage plus
// the texture coordinates of the target and shape pictures under each brush
// pixel.
#pragma once

// GLSL ES 1.00. v_texCoord_target is the stamp's top-left corner measured
// from the target's (or shape's) top-left corner, in pixels; a_texCoord runs
// (0, 0) at the brush picture's top-left to (1, 1) at its bottom-right. The
// sums reach the picture's size in pixels, which the fragment stage could
// not hold exactly where it runs at mediump (about three decimal digits):
// here they are worked out at the vertex stage's full precision and reach
// the fragment stage as coordinates in 0..1, read by texture2D unchanged.
// A size not set yet counts as one pixel, so nothing divides by zero.
inline constexpr char ScribbleShader_vert[] = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform vec2 v_texSize_brush;
uniform vec2 v_texSize_target;
uniform vec2 v_texCoord_target;
uniform vec2 v_texSize_shape;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec2 v_targetCoord;
varying vec2 v_shapeCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    vec2 offset = v_texCoord_target + a_texCoord * v_texSize_brush;
    v_targetCoord = offset / max(v_texSize_target, vec2(1.0));
    v_shapeCoord = offset / max(v_texSize_shape, vec2(1.0));
}
)";
