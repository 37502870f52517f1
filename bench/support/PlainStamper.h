// PlainStamper: brush stamps drawn straight on GL into a canvas-sized
// framebuffer, the yardstick the painting benchmarks hold the engine's own
// stamping against. One uniform, one vertex upload and one draw per stamp;
// everything else is set once. Also the small pieces both painting
// benchmarks need around it: seconds of a duration and a test picture.
#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/renderer/GL.h"

namespace eng {
class GLProgram;
}

namespace bench {

double seconds(std::chrono::steady_clock::duration d);

// A w x h RGBA gradient, opaque everywhere, so that every stamp on it
// reveals something. Rows top first.
std::vector<uint8_t> gradientPicture(int w, int h);

class PlainStamper {
public:
    // Builds the program (the given vertex shader, or the engine's
    // position-texture-colour one, with the given fragment shader), a canvasW x canvasH colour
    // framebuffer, cleared and bound with its viewport, and the quad buffer;
    // leaves the program in use with its projection set and replacing
    // blending on. offsetUniform names the vec2 that gets each stamp's
    // top-left corner in canvas pixels counted from the top. The caller sets
    // its own uniforms (uniform()) and binds its textures.
    // vertexSource null: the standard sprite vertex stage.
    PlainStamper(int canvasW, int canvasH, int brushSize, const char* fragmentSource, const char* offsetUniform,
                 const char* vertexSource = nullptr);
    // Deletes the GL objects and tells the engine's renderer that the GL
    // state it remembers is gone.
    ~PlainStamper();
    PlainStamper(const PlainStamper&) = delete;
    PlainStamper& operator=(const PlainStamper&) = delete;

    bool ok() const { return m_program != nullptr; }
    GLint uniform(const char* name) const;

    // One brush-sized quad centred on a point in canvas pixels (y up).
    void stamp(const eng::Vec2& centre);
    void clear();
    // Seconds for all the stamps, the GPU's work included.
    double timeStamps(const std::vector<eng::Vec2>& centres);
    // The canvas's RGBA pixels, rows bottom first or top first.
    std::vector<uint8_t> pixels(bool topRowFirst) const;

private:
    int m_width, m_height, m_brush;
    eng::GLProgram* m_program = nullptr;
    GLuint m_texture = 0, m_framebuffer = 0, m_buffer = 0;
    GLint m_offset = -1;
};

}  // namespace bench
