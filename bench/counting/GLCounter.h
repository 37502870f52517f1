// The benchmark's counting GL wrapper: every GLES 2.0 entry point the
// program calls is defined here (the engine's static libraries link against
// these), counted, and forwarded to the driver. Draw calls are also measured:
// the pixels each one covers (position attribute 0 through the program's
// u_MVPMatrix, clipped to viewport and scissor), split by whether blending
// was on, and the bytes of every texture alive.
#pragma once
#include <GLES2/gl2.h>

#include <cstddef>

namespace glcount {

enum class Kind { kOther, kQuery, kDraw };

struct FrameCounts {
    unsigned long calls = 0;    // every GL call
    unsigned long queries = 0;  // glGet* and glIs*
    unsigned long draws = 0;    // glDrawElements and glDrawArrays
    // Calls up to and including the first and the last draw: what lies
    // between them is what each further draw costs, the frame's set-up and
    // finishing left out.
    unsigned long callsAtFirstDraw = 0, callsAtLastDraw = 0;
    double blendedPixels = 0;   // pixels covered with blending on
    double opaquePixels = 0;    // pixels covered with blending off
    unsigned long zeroCoverageDraws = 0;  // draws that cover no pixel
    // Draws into another framebuffer (a canvas) made after the frame's
    // first draw on the screen: they break the screen's pass in two.
    unsigned long canvasDrawsAfterScreen = 0;
    // Draws that sample a texture drawn into since the last reset, and the
    // longest time one of them spent inside the driver's glDrawElements /
    // glDrawArrays (where a sampler waits for the work rendering it).
    unsigned long canvasSamplingDraws = 0;
    double canvasSamplingWaitMs = 0;
    double longestDrawMs = 0;  // the longest draw call of any kind
    // The longest draw that was the first of its kind in the run: the first
    // with its program, blending on or off and target (screen or canvas),
    // where a driver builds the code for that state; and the longest draw
    // that was the first to sample one of its textures.
    double firstStateDrawMs = 0;
    double firstTextureDrawMs = 0;
};

// The framebuffer the screen is drawn into (the rest are canvases).
void setScreenFramebuffer(GLuint name);

// The driver's own entry point of that name (null when it has none).
void* realProc(const char* name);
void countCall(Kind kind);
// With BENCH_TRACE_CALLS set, prints the name of every call (generated entry points).
void traceCall(const char* name);

// Counts since the last reset.
const FrameCounts& counts();
void resetCounts();

// Textures alive in GL and the bytes of their images (all levels), less
// the one left out (the benchmark's own).
void leaveOutTexture(GLuint name);
size_t textureCount();
size_t textureBytes();

// Marks the time spent in the driver, so that the counting allocator leaves
// the driver's own heap use out.
struct DriverScope {
    DriverScope();
    ~DriverScope();
};
bool inDriver();

}  // namespace glcount
