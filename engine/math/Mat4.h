// Column-major 4x4 matrix, used only for the projection handed to shaders.
#pragma once

namespace eng {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 orthographic(float left, float right, float bottom, float top) {
        Mat4 r;
        r.m[0] = 2.f / (right - left);
        r.m[5] = 2.f / (top - bottom);
        r.m[10] = -1.f;
        r.m[12] = -(right + left) / (right - left);
        r.m[13] = -(top + bottom) / (top - bottom);
        return r;
    }
};

}  // namespace eng
