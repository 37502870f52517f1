// Text pictures rendered with FreeType from font bytes in memory, shaped with
// HarfBuzz: the font backend every host installs. Letters are shaped into
// glyphs per run of one font and one direction (joined Arabic letters,
// kerning, ligatures), lines are laid out on the fonts' own metrics (ascent,
// descent, line gap) with hinted, antialiased glyphs.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fonts/FontBackend.h"

namespace eng {

class FreeTypeFontBackend : public FontBackend {
public:
    // Null (with a log line) when FreeType cannot start.
    static std::unique_ptr<FreeTypeFontBackend> create();
    ~FreeTypeFontBackend() override;

    const char* getName() const override { return "freetype"; }
    using FontBackend::renderText;
    bool renderText(const std::vector<FontFile>& fonts, int pixelSize, const std::string& utf8, int wrapWidth,
                    TextAlign align, TextPicture& out) override;

    // Upper bound on a picture's side; a longer text is refused, not drawn.
    static constexpr int kMaxPictureSide = 4096;

    struct Face;

private:
    FreeTypeFontBackend() = default;
    bool init();
    Face* face(const std::string& key, const std::vector<uint8_t>& bytes);

    void* m_library = nullptr;  // FT_Library
    std::map<std::string, std::unique_ptr<Face>> m_faces;
};

// The backend as its interface, for hosts: null when FreeType cannot start.
std::unique_ptr<FontBackend> makeFreeTypeFontBackend();

}  // namespace eng
