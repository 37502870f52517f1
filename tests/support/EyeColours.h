// Which of the seven eye colours a pixel shows: each colour's reference is
// read from its own makeup eye picture, inside the left iris below the
// pupil, and a pixel is given the nearest reference. Used to check that a
// girl's eyes keep their colour from scene to scene.
#pragma once
#include <climits>
#include <string>

#include "engine/math/Color.h"
#include "engine/renderer/Image.h"

namespace testsupport {

constexpr int kEyeColours = 7;

// Top-left-origin pixel of a content picture; alpha 0 when it cannot be read.
inline eng::Color4B picturePixel(const std::string& path, int x, int y) {
    eng::Image* image = new eng::Image();
    eng::Color4B c(0, 0, 0, 0);
    if (image->initWithImageFile(path) && x >= 0 && y >= 0 && x < image->getWidth() && y < image->getHeight()) {
        const uint8_t* p = image->getData() + (size_t(y) * image->getWidth() + x) * 4;
        c = eng::Color4B(p[0], p[1], p[2], p[3]);
    }
    image->release();
    return c;
}

// The reference of eye colour k: the picture's left iris (centre 48, 59 in
// its 240 x 110 box) 22 pixels below the centre, clear of pupil and shine.
inline eng::Color4B eyeColourReference(int k) {
    return picturePixel("content/makeup/eye/" + std::to_string(k) + ".png", 48, 81);
}

// The eye colour (0..6) nearest to the pixel.
inline int nearestEyeColour(const eng::Color4B& pixel) {
    int best = -1, bestDistance = INT_MAX;
    for (int k = 0; k < kEyeColours; ++k) {
        const eng::Color4B ref = eyeColourReference(k);
        const int dr = int(pixel.r) - ref.r, dg = int(pixel.g) - ref.g, db = int(pixel.b) - ref.b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) bestDistance = d, best = k;
    }
    return best;
}

}  // namespace testsupport
