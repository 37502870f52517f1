// FreeType text rendering: UTF-8 decoding, line breaking, glyph placement on
// the baseline and coverage written into a white RGBA picture.
#include "engine/fonts/freetype/FreeTypeFontBackend.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng {

// Turns UTF-8 text into a white RGBA picture whose alpha holds the glyph coverage. renderText
// fetches a cached face, sets its size, decodes the text, breaks it into lines, measures them,
// then draws glyph by glyph. The face's current size is shared state: it must be set before any
// metric, width or glyph is read. Measuring and drawing use the same kerning and rounding, so a
// drawn line ends at its measured width.
struct FreeTypeFontBackend::Face {
    std::vector<uint8_t> bytes;  // FreeType reads the face from here for its whole life
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// Rounds 26.6 fixed point up to whole pixels, as font metrics are taken.
int ceil26(FT_Pos v) { return int((v + 63) >> 6); }

// Malformed input never stops decoding: a bad byte becomes U+FFFD and decoding resumes at the next
// byte. E2 82 AC gives 2, then 0x82, then 0x20AC, while a text ending after E2 82 gives two
// U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past the range are not text.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
            ok = false;
        out.push_back(ok ? cp : char32_t(0xFFFD));
        i += ok ? size_t(len) : 1;
    }
    return out;
}

struct Metrics {
    int ascent = 0, descent = 0, height = 0, lineSkip = 0;
};

// Measures text at the size the face has now. The cached advances belong to that size, so a Layout
// must be made after the size is set and dropped before it changes. The face is borrowed, not
// owned.
class Layout {
public:
    Layout(FT_Face face) : m_face(face) {}

    // Pen advance of a code point in pixels (with hinting, whole pixels);
    // kept, since line breaking measures the same letters again and again.
    int advance(char32_t cp) {
        auto it = m_advances.find(cp);
        if (it != m_advances.end()) return it->second;
        // Adding 32 rounds 26.6 fixed point to the nearest pixel: 608 (9.5 pixels) becomes 10. A
        // glyph that fails to load counts as 0 wide, and that result is kept too.
        const int a = FT_Load_Char(m_face, cp, FT_LOAD_DEFAULT) != 0 ? 0 : int((m_face->glyph->advance.x + 32) >> 6);
        m_advances[cp] = a;
        return a;
    }
    int kerning(char32_t a, char32_t b) {
        if (!FT_HAS_KERNING(m_face)) return 0;
        FT_Vector k{0, 0};
        // The default mode returns scaled, grid-fitted 26.6 values, so the shift below loses no
        // fraction.
        FT_Get_Kerning(m_face, FT_Get_Char_Index(m_face, a), FT_Get_Char_Index(m_face, b), FT_KERNING_DEFAULT, &k);
        return int(k.x >> 6);
    }
    int width(const std::vector<char32_t>& line) {
        int w = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) w += kerning(line[i - 1], line[i]);
            w += advance(line[i]);
        }
        return w;
    }

private:
    FT_Face m_face;
    std::unordered_map<char32_t, int> m_advances;
};

bool isSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Greedy breaking: as many words as fit the width on each line; spaces at a
// break are dropped; a word wider than the width is broken between letters.
std::vector<std::vector<char32_t>> breakLines(const std::vector<char32_t>& text, int wrapWidth, Layout& layout) {
    // Starting with one paragraph means that text without a newline still gives a line. Dropping
    // '\r' makes CRLF a single break.
    std::vector<std::vector<char32_t>> paragraphs(1);
    for (char32_t c : text) {
        if (c == '\n') paragraphs.emplace_back();
        else if (c != '\r') paragraphs.back().push_back(c);
    }
    // Zero or a negative width turns wrapping off, and then leading spaces survive.
    if (wrapWidth <= 0) return paragraphs;
    std::vector<std::vector<char32_t>> lines;
    for (const auto& para : paragraphs) {
        std::vector<char32_t> line;
        size_t i = 0;
        if (para.empty()) lines.emplace_back();
        while (i < para.size()) {
            // The next word with the spaces before it.
            size_t j = i;
            while (j < para.size() && isSpace(para[j])) ++j;
            size_t k = j;
            while (k < para.size() && !isSpace(para[k])) ++k;
            std::vector<char32_t> candidate = line;
            candidate.insert(candidate.end(), para.begin() + long(i), para.begin() + long(k));
            // An empty line takes the word whatever its width, without its leading spaces; this
            // guarantees progress. With a limit of 50, two 30-pixel words and a 5-pixel space make
            // 65, so the second word moves to the next line.
            if (line.empty() || layout.width(candidate) <= wrapWidth) {
                if (line.empty()) candidate.assign(para.begin() + long(j), para.begin() + long(k));
                line = std::move(candidate);
                i = k;
            } else {
                lines.push_back(std::move(line));
                line.clear();
                // Skips the spaces at the break; the word itself is tried again on the now empty
                // line.
                i = j;
                continue;
            }
            // A single word too wide for a line: cut it where it stops fitting.
            while (layout.width(line) > wrapWidth && line.size() > 1) {
                // At least one letter goes on a line even if it is wider than the limit, or the
                // loop would never end. Seven 10-pixel letters without kerning at a limit of 25
                // are cut into 2, 2 and 2; the last one stays in the line, where the next word may
                // join it.
                size_t fit = 1;
                while (fit < line.size() && layout.width(std::vector<char32_t>(line.begin(), line.begin() + long(fit + 1))) <= wrapWidth)
                    ++fit;
                lines.emplace_back(line.begin(), line.begin() + long(fit));
                line.erase(line.begin(), line.begin() + long(fit));
            }
        }
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::unique_ptr<FreeTypeFontBackend> FreeTypeFontBackend::create() {
    std::unique_ptr<FreeTypeFontBackend> backend(new FreeTypeFontBackend());
    if (!backend->init()) return nullptr;
    return backend;
}

bool FreeTypeFontBackend::init() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        log("fonts: FreeType cannot start");
        return false;
    }
    m_library = library;
    return true;
}

// Members are destroyed only after this body, so without the explicit clear the faces would be
// closed after their library was gone.
FreeTypeFontBackend::~FreeTypeFontBackend() {
    m_faces.clear();  // before the library they belong to
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

// Faces are cached by key alone: the bytes count only on the first call for a key, so different
// fonts need different keys. The returned pointer stays owned by the cache and lasts as long as
// the backend.
FreeTypeFontBackend::Face* FreeTypeFontBackend::face(const std::string& key, const std::vector<uint8_t>& bytes) {
    auto it = m_faces.find(key);
    if (it != m_faces.end()) return it->second.get();  // a failed font stays null
    std::unique_ptr<Face> f(new Face());
    // FreeType does not copy a memory font, so the face needs its own copy, made before it is
    // opened.
    f->bytes = bytes;
    FT_Face ft = nullptr;
    if (f->bytes.empty() ||
        FT_New_Memory_Face(static_cast<FT_Library>(m_library), f->bytes.data(), FT_Long(f->bytes.size()), 0, &ft) != 0 ||
        !FT_IS_SCALABLE(ft)) {
        // The face is not yet stored in f, whose destructor would therefore not close it.
        if (ft) FT_Done_Face(ft);
        log("fonts: not a usable font: %s", key.c_str());
        m_faces[key] = nullptr;
        return nullptr;
    }
    f->face = ft;
    Face* raw = f.get();
    m_faces[key] = std::move(f);
    return raw;
}

bool FreeTypeFontBackend::renderText(const std::string& fontKey, const std::vector<uint8_t>& fontBytes,
                                     int pixelSize, const std::string& utf8, int wrapWidth, TextAlign align,
                                     TextPicture& out) {
    out = TextPicture();
    if (utf8.empty() || pixelSize <= 0 || pixelSize > kMaxPictureSide) return false;
    Face* f = face(fontKey, fontBytes);
    if (!f) return false;
    FT_Face ft = f->face;
    // At 72 dpi a point is a pixel, so size 20 is passed as 1280 in 26.6 units. It is set on every
    // call because one cached face serves all sizes.
    if (FT_Set_Char_Size(ft, 0, FT_F26Dot6(pixelSize) * 64, 72, 72) != 0) {
        log("fonts: %s has no %d-pixel size", fontKey.c_str(), pixelSize);
        return false;
    }
    // Line metrics from the font's design units scaled to this size.
    const FT_Fixed scale = ft->size->metrics.y_scale;
    Metrics m;
    m.ascent = ceil26(FT_MulFix(ft->ascender, scale));
    // Descent is normally negative: -4.3 pixels rounds up to -4, and with an ascent of 19 the
    // height is 23.
    m.descent = ceil26(FT_MulFix(ft->descender, scale));
    m.height = m.ascent - m.descent;
    m.lineSkip = std::max(m.height, ceil26(FT_MulFix(ft->height, scale)));

    Layout layout(ft);
    const std::vector<std::vector<char32_t>> lines = breakLines(decodeUtf8(utf8), wrapWidth, layout);
    std::vector<int> widths;
    int width = 0;
    for (const auto& line : lines) {
        widths.push_back(layout.width(line));
        width = std::max(width, widths.back());
    }
    // The last line adds only its height, not a full skip: three lines with skip 24 and height 23
    // take 71 pixels.
    const int height = m.lineSkip * int(lines.size() - 1) + m.height;
    if (width <= 0 || height <= 0) return false;
    // Checked before the buffer is allocated, which caps it at 4096 x 4096 x 4 bytes.
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        log("fonts: text of %dx%d pixels refused", width, height);
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    // Every pixel starts white and fully transparent; drawing below changes alpha alone.
    for (size_t p = 0; p < out.rgba.size(); p += 4) out.rgba[p] = out.rgba[p + 1] = out.rgba[p + 2] = 255;

    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        int pen = 0;
        if (align == TextAlign::kCenter) pen = (width - widths[li]) / 2;
        else if (align == TextAlign::kRight) pen = width - widths[li];
        const int baseline = int(li) * m.lineSkip + m.ascent;
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += layout.kerning(line[i - 1], line[i]);
            // A glyph that cannot be loaded leaves the pen in place, matching the 0 that
            // Layout::advance gives it.
            if (FT_Load_Char(ft, line[i], FT_LOAD_DEFAULT) != 0) continue;
            FT_GlyphSlot g = ft->glyph;
            const int advance = int((g->advance.x + 32) >> 6);
            if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) == 0 && g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const FT_Bitmap& bm = g->bitmap;
                // bitmap_top counts upwards from the baseline while picture rows count downwards,
                // hence the subtraction.
                const int x0 = pen + g->bitmap_left, y0 = baseline - g->bitmap_top;
                for (int r = 0; r < int(bm.rows); ++r) {
                    const int y = y0 + r;
                    if (y < 0 || y >= height) continue;
                    // Rows are pitch bytes apart, which may differ from the bitmap's width.
                    const uint8_t* src = bm.buffer + long(r) * bm.pitch;
                    for (int c = 0; c < int(bm.width); ++c) {
                        const int x = x0 + c;
                        // Glyphs may reach beyond their advance box, so pixels outside the picture
                        // are clipped.
                        if (x < 0 || x >= width || !src[c]) continue;
                        uint8_t& a = out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
                        a = std::max(a, src[c]);  // overlapping glyphs keep the stronger coverage
                    }
                }
            }
            pen += advance;
        }
    }
    return true;
}

std::unique_ptr<FontBackend> makeFreeTypeFontBackend() { return FreeTypeFontBackend::create(); }

}  // namespace eng
