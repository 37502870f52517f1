// The font backend: turns UTF-8 text into a picture, given the bytes of a
// TrueType/OpenType font file. Text rendering (ui::Text) goes through the
// backend of the current context's font library (engine/fonts/FontLibrary.h)
// only, as sound goes through the audio backend; the host hands one to the
// engine context it creates (every host hands the FreeType backend, so all
// render the same glyphs). Without one, text draws nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class TextAlign { kLeft, kCenter, kRight };

// White glyphs, coverage in alpha (not premultiplied); rows top first.
struct TextPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class FontBackend {
public:
    virtual ~FontBackend() = default;
    virtual const char* getName() const = 0;
    // fontKey names the font (its resolved content name) so that a backend
    // can keep the parsed face; fontBytes is the whole font file, read once
    // by the caller and handed again on every call. pixelSize is the em size
    // in pixels. wrapWidth > 0 wraps at spaces (and breaks a word wider than
    // the width) and aligns every line inside the widest one; '\n' always
    // starts a line. False (out emptied) when the font cannot be used or
    // nothing is drawn.
    virtual bool renderText(const std::string& fontKey, const std::vector<uint8_t>& fontBytes, int pixelSize,
                            const std::string& utf8, int wrapWidth, TextAlign align, TextPicture& out) = 0;
};

}  // namespace eng
