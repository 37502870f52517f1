// The font backend: turns UTF-8 text into a picture, given the bytes of one
// or more TrueType/OpenType font files. Text rendering (ui::Text) goes
// through the backend of the current context's font library
// (engine/fonts/FontLibrary.h) only, as sound goes through the audio
// backend; the host hands one to the engine context it creates (every host
// hands the FreeType backend, so all render the same glyphs). Without one,
// text draws nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class TextAlign { kLeft, kCenter, kRight };

// White glyphs, coverage in alpha (not premultiplied); rows top first.
// missingGlyphs counts the letters that no font of the chain has (drawn as
// the first font's empty box): a table of texts and its fonts disagree.
struct TextPicture {
    int width = 0, height = 0;
    int missingGlyphs = 0;
    std::vector<uint8_t> rgba;
};

// One font of a chain: key names it (its resolved content name) so that a
// backend can keep the parsed face; bytes is the whole font file, read once
// by the caller and handed again on every call.
struct FontFile {
    std::string key;
    const std::vector<uint8_t>* bytes = nullptr;
};

class FontBackend {
public:
    virtual ~FontBackend() = default;
    virtual const char* getName() const = 0;
    // fonts is a chain: every letter is drawn with the first font that has
    // it, so a Latin font can lead and a font of another script follow.
    // pixelSize is the em size in pixels. wrapWidth > 0 wraps at spaces
    // (and between ideographs; a word wider than the width is broken) and
    // aligns every line inside the widest one; '\n' always starts a line. A
    // line whose first strong letter runs right to left (Arabic) is laid
    // out right to left, numbers and Latin words inside it left to right.
    // False (out emptied) when the first font cannot be used or nothing is
    // drawn.
    virtual bool renderText(const std::vector<FontFile>& fonts, int pixelSize, const std::string& utf8,
                            int wrapWidth, TextAlign align, TextPicture& out) = 0;

    // One font only.
    bool renderText(const std::string& fontKey, const std::vector<uint8_t>& fontBytes, int pixelSize,
                    const std::string& utf8, int wrapWidth, TextAlign align, TextPicture& out) {
        return renderText(std::vector<FontFile>{FontFile{fontKey, &fontBytes}}, pixelSize, utf8, wrapWidth, align,
                          out);
    }
};

}  // namespace eng
