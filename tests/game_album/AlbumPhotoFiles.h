// Test helpers for the album: an album folder filled with small photos of
// known colours, named as the game names them, and damaged ones.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/renderer/Image.h"

namespace albumtest {

// The colour of the k-th photo: distinct for a few hundred photos.
inline void photoColour(int k, uint8_t rgb[3]) {
    rgb[0] = uint8_t(40 + (k * 37) % 200);
    rgb[1] = uint8_t(40 + (k * 91) % 200);
    rgb[2] = uint8_t(40 + (k * 53) % 200);
}

// A flat JPEG photo of that colour, portrait like the screen's.
inline bool writePhoto(const std::string& path, int k, int width = 36, int height = 64) {
    uint8_t rgb[3];
    photoColour(k, rgb);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = rgb[0];
        pixels[i + 1] = rgb[1];
        pixels[i + 2] = rgb[2];
        pixels[i + 3] = 255;
    }
    eng::Image* image = new eng::Image();
    const bool ok = image->initWithRawData(pixels.data(), width, height) && image->saveToJpeg(path, 95);
    image->release();
    return ok;
}

// A photo cut off after its first bytes, as an interrupted copy leaves it.
inline bool writeDamagedPhoto(const std::string& path) {
    if (!writePhoto(path + ".whole", 0)) return false;
    std::ifstream in(path + ".whole", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink((path + ".whole").c_str());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(std::min<size_t>(bytes.size(), 200)));
    return bool(out);
}

inline std::string photoName(int64_t stamp) { return std::to_string(stamp) + ".jpg"; }

inline bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace albumtest
