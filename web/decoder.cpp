// The page's decoder script, run in its picture workers: a picture file's
// bytes in, the pixels out decoded and prepared (premultiplied, measured)
// by the same code the program itself runs, so a picture is the same
// whichever side decoded it.
#include <emscripten.h>

#include <string>
#include <vector>

#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

namespace {

// The last decode's picture and what was found out about it.
struct Decoded {
    eng::Image* image = nullptr;
    int info[5] = {0, 0, 0, 0, 0};  // width, height, flags (1 alpha, 2 premultiplied, 4 opaque)
    float bounds[4] = {0, 0, 0, 0};
    std::string failure;
};
Decoded s_last;

}  // namespace

extern "C" {

// Decodes length bytes at data, no side above maxSide. Returns whether a
// picture came out; the answer is read through the functions below and
// stays until the next decode.
EMSCRIPTEN_KEEPALIVE int salon_decode(const uint8_t* data, int length, int maxSide) {
    if (s_last.image) s_last.image->release();
    s_last = Decoded();
    std::vector<std::string> lines;
    eng::Image::keepDecodeLinesOnThisThread(&lines);
    eng::Image* image = new eng::Image();
    const bool ok = image->initWithImageData(data, size_t(length), maxSide);
    eng::Image::keepDecodeLinesOnThisThread(nullptr);
    for (const std::string& line : lines) s_last.failure += line + "\n";
    if (!ok) {
        image->release();
        return 0;
    }
    bool opaque = false;
    eng::Rect bounds;
    eng::Texture2D::preparePixels(image, opaque, bounds);
    s_last.image = image;
    s_last.info[0] = image->getWidth();
    s_last.info[1] = image->getHeight();
    // Prepared pixels with alpha are premultiplied, whatever the file said.
    s_last.info[2] = (image->hasAlpha() ? 3 : 0) | (opaque ? 4 : 0);
    s_last.bounds[0] = bounds.origin.x;
    s_last.bounds[1] = bounds.origin.y;
    s_last.bounds[2] = bounds.size.width;
    s_last.bounds[3] = bounds.size.height;
    return 1;
}

EMSCRIPTEN_KEEPALIVE const int* salon_decoded_info() { return s_last.info; }
EMSCRIPTEN_KEEPALIVE const float* salon_decoded_bounds() { return s_last.bounds; }
EMSCRIPTEN_KEEPALIVE const uint8_t* salon_decoded_pixels() { return s_last.image ? s_last.image->getData() : nullptr; }
EMSCRIPTEN_KEEPALIVE const char* salon_decoded_failure() { return s_last.failure.c_str(); }

}  // extern "C"

int main() { return 0; }
