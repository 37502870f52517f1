// FreeType text rendering shaped by HarfBuzz: the font of every letter from
// the chain, line breaking on shaped widths, runs of one font and one
// direction shaped into glyphs, placed on the baseline in visual order and
// written as coverage into a white RGBA picture.
#include "engine/fonts/freetype/FreeTypeFontBackend.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/fonts/TextScript.h"

namespace eng {

struct FreeTypeFontBackend::Face {
    std::vector<uint8_t> bytes;  // FreeType reads the face from here for its whole life
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;  // holds a reference of its own to the face
    ~Face() {
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
    }
    bool has(char32_t c) const { return FT_Get_Char_Index(face, FT_ULong(c)) != 0; }
};

namespace {

using Face = FreeTypeFontBackend::Face;

// Rounds 26.6 fixed point up to whole pixels, as font metrics are taken.
int ceil26(FT_Pos v) { return int((v + 63) >> 6); }

struct Metrics {
    int ascent = 0, descent = 0, height = 0, lineSkip = 0;
};

// One shaped run: glyphs of one font at one level, in visual order.
struct Run {
    size_t font = 0;
    int level = 0;
    std::vector<hb_glyph_info_t> glyphs;
    std::vector<hb_glyph_position_t> positions;
    FT_Pos width = 0;  // 26.6
};

class Shaper {
public:
    Shaper(const std::vector<Face*>& faces, const std::u32string& text) : m_faces(faces), m_text(text) {
        m_font.resize(text.size(), 0);
        for (size_t i = 0; i < text.size(); ++i) m_font[i] = pickFont(i);
    }
    ~Shaper() {
        if (m_buffer) hb_buffer_destroy(m_buffer);
    }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    int missing() const { return m_missing; }

    // The runs of text[begin, end) in logical order, each shaped.
    std::vector<Run> shape(size_t begin, size_t end, bool paragraphRtl) {
        std::vector<Run> runs;
        const std::u32string part = m_text.substr(begin, end - begin);
        const std::vector<int> levels = text::embeddingLevels(part, paragraphRtl);
        for (size_t i = 0; i < part.size();) {
            size_t j = i + 1;
            while (j < part.size() && levels[j] == levels[i] && m_font[begin + j] == m_font[begin + i]) ++j;
            runs.push_back(shapeRun(begin + i, begin + j, levels[i]));
            i = j;
        }
        return runs;
    }
    FT_Pos width(size_t begin, size_t end, bool paragraphRtl) {
        FT_Pos w = 0;
        for (const Run& r : shape(begin, end, paragraphRtl)) w += r.width;
        return w;
    }

private:
    // The first font of the chain with the letter; marks, spaces and
    // punctuation stay with the font before them when it has them, so that
    // a run is not cut for a space.
    size_t pickFont(size_t i) {
        const char32_t c = m_text[i];
        if (i > 0 && (text::isMark(c) || isPunctuationOrSpace(c)) && m_faces[m_font[i - 1]]->has(c))
            return m_font[i - 1];
        for (size_t f = 0; f < m_faces.size(); ++f)
            if (m_faces[f]->has(c)) return f;
        if (!text::isInvisible(c)) ++m_missing;
        return 0;
    }
    static bool isPunctuationOrSpace(char32_t c) {
        return c < 0x80 ? !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                        : (c >= 0x2000 && c <= 0x206F) || c == 0x3000 || c == 0xA0;
    }

    Run shapeRun(size_t begin, size_t end, int level) {
        if (!m_buffer) m_buffer = hb_buffer_create();
        hb_buffer_clear_contents(m_buffer);
        // The whole text as context, so that a letter at a run's edge joins
        // (or not) as it does in the text.
        hb_buffer_add_utf32(m_buffer, reinterpret_cast<const uint32_t*>(m_text.data()), int(m_text.size()),
                            unsigned(begin), int(end - begin));
        hb_buffer_set_direction(m_buffer, level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(m_buffer);
        Run run;
        run.font = m_font[begin];
        run.level = level;
        hb_shape(m_faces[run.font]->shaper, m_buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(m_buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(m_buffer, &count);
        run.glyphs.assign(info, info + count);
        run.positions.assign(pos, pos + count);
        for (unsigned g = 0; g < count; ++g) run.width += pos[g].x_advance;
        return run;
    }

    const std::vector<Face*>& m_faces;
    const std::u32string& m_text;
    std::vector<size_t> m_font;
    hb_buffer_t* m_buffer = nullptr;
    int m_missing = 0;
};

struct Line {
    size_t begin = 0, end = 0;  // in the whole text, spaces at a break left out
    bool rtl = false;
};

// Greedy breaking: as many words as fit the width on each line; spaces at a
// break are dropped; a word wider than the width is broken between letters.
std::vector<Line> breakLines(const std::u32string& text, int wrapWidth, Shaper& shaper) {
    std::vector<Line> lines;
    const FT_Pos limit = FT_Pos(wrapWidth) * 64;
    for (size_t p = 0;;) {
        size_t q = text.find(U'\n', p);
        if (q == std::u32string::npos) q = text.size();
        size_t paraEnd = q;
        if (paraEnd > p && text[paraEnd - 1] == U'\r') --paraEnd;
        const bool rtl = text::paragraphIsRightToLeft(text.substr(p, paraEnd - p));
        if (wrapWidth <= 0) {
            lines.push_back({p, paraEnd, rtl});
        } else {
            const size_t before = lines.size();
            size_t start = p;
            while (start < paraEnd && text::isSpace(text[start])) ++start;
            size_t end = start;  // after the last word on the line
            for (size_t i = start;;) {
                // The next word: up to a space or a break between ideographs.
                size_t j = i;
                while (j < paraEnd && text::isSpace(text[j])) ++j;
                if (j >= paraEnd) break;
                size_t k = j + 1;
                while (k < paraEnd && !text::isSpace(text[k]) && !text::mayBreakBetween(text, k)) ++k;
                if (end == start) {
                    end = i = k;
                    // A single word too wide for a line: cut it where it stops fitting.
                    while (end - start > 1 && shaper.width(start, end, rtl) > limit) {
                        size_t fit = start + 1;
                        while (fit + 1 < end &&
                               (text::isMark(text[fit]) || shaper.width(start, fit + 1, rtl) <= limit))
                            ++fit;
                        lines.push_back({start, fit, rtl});
                        start = fit;
                    }
                } else if (shaper.width(start, k, rtl) <= limit) {
                    end = i = k;
                } else {
                    lines.push_back({start, end, rtl});
                    start = end = i = j;
                }
            }
            if (end > start || lines.size() == before) lines.push_back({start, end, rtl});
        }
        if (q >= text.size()) break;
        p = q + 1;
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

FreeTypeFontBackend::Face* FreeTypeFontBackend::face(const std::string& key, const std::vector<uint8_t>& bytes) {
    auto it = m_faces.find(key);
    if (it != m_faces.end()) return it->second.get();  // a failed font stays null
    std::unique_ptr<Face> f(new Face());
    f->bytes = bytes;
    FT_Face ft = nullptr;
    if (f->bytes.empty() ||
        FT_New_Memory_Face(static_cast<FT_Library>(m_library), f->bytes.data(), FT_Long(f->bytes.size()), 0, &ft) != 0 ||
        !FT_IS_SCALABLE(ft)) {
        if (ft) FT_Done_Face(ft);
        log("fonts: not a usable font: %s", key.c_str());
        m_faces[key] = nullptr;
        return nullptr;
    }
    f->face = ft;
    f->shaper = hb_ft_font_create_referenced(ft);
    // Hinted advances, as the glyphs are drawn hinted.
    hb_ft_font_set_load_flags(f->shaper, FT_LOAD_DEFAULT);
    Face* raw = f.get();
    m_faces[key] = std::move(f);
    return raw;
}

bool FreeTypeFontBackend::renderText(const std::vector<FontFile>& fonts, int pixelSize, const std::string& utf8,
                                     int wrapWidth, TextAlign align, TextPicture& out) {
    out = TextPicture();
    if (utf8.empty() || fonts.empty() || pixelSize <= 0 || pixelSize > kMaxPictureSide) return false;
    std::vector<Face*> faces;
    for (size_t i = 0; i < fonts.size(); ++i) {
        static const std::vector<uint8_t> kNoBytes;
        Face* f = face(fonts[i].key, fonts[i].bytes ? *fonts[i].bytes : kNoBytes);
        if (!f) {
            if (i == 0) return false;
            continue;  // a broken fallback is left out; the first font still draws
        }
        if (FT_Set_Char_Size(f->face, 0, FT_F26Dot6(pixelSize) * 64, 72, 72) != 0) {
            log("fonts: %s has no %d-pixel size", fonts[i].key.c_str(), pixelSize);
            if (i == 0) return false;
            continue;
        }
        hb_ft_font_changed(f->shaper);
        faces.push_back(f);
    }

    const std::u32string text = text::decodeUtf8(utf8);
    Shaper shaper(faces, text);
    const std::vector<Line> lines = breakLines(text, wrapWidth, shaper);
    std::vector<std::vector<Run>> shaped;
    std::vector<int> widths;
    int width = 0;
    for (const Line& line : lines) {
        shaped.push_back(shaper.shape(line.begin, line.end, line.rtl));
        FT_Pos w = 0;
        for (const Run& r : shaped.back()) w += r.width;
        widths.push_back(ceil26(w));
        width = std::max(width, widths.back());
    }

    // Line metrics from the first font's design units scaled to this size,
    // grown to the ink of the letters the other fonts draw: a font made for
    // a script's tallest stacks of marks (Arabic's reserves twice the em)
    // would otherwise space every line apart by its own reserve.
    Metrics m;
    {
        FT_Face ft = faces[0]->face;
        const FT_Fixed scale = ft->size->metrics.y_scale;
        m.ascent = ceil26(FT_MulFix(ft->ascender, scale));
        m.descent = ceil26(FT_MulFix(ft->descender, scale));
        m.lineSkip = ceil26(FT_MulFix(ft->height, scale));
    }
    for (const auto& runs : shaped)
        for (const Run& run : runs) {
            if (run.font == 0) continue;
            FT_Face ft = faces[run.font]->face;
            for (size_t g = 0; g < run.glyphs.size(); ++g) {
                if (FT_Load_Glyph(ft, run.glyphs[g].codepoint, FT_LOAD_DEFAULT) != 0) continue;
                const FT_Glyph_Metrics& gm = ft->glyph->metrics;
                const FT_Pos lift = run.positions[g].y_offset;
                m.ascent = std::max(m.ascent, ceil26(gm.horiBearingY + lift));
                m.descent = std::min(m.descent, -ceil26(gm.height - gm.horiBearingY - lift));
            }
        }
    m.height = m.ascent - m.descent;
    m.lineSkip = std::max(m.lineSkip, m.height);

    const int height = m.lineSkip * int(lines.size() - 1) + m.height;
    if (width <= 0 || height <= 0) return false;
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        log("fonts: text of %dx%d pixels refused", width, height);
        return false;
    }
    out.width = width;
    out.height = height;
    out.missingGlyphs = shaper.missing();
    out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (size_t p = 0; p < out.rgba.size(); p += 4) out.rgba[p] = out.rgba[p + 1] = out.rgba[p + 2] = 255;

    for (size_t li = 0; li < lines.size(); ++li) {
        const std::vector<Run>& runs = shaped[li];
        FT_Pos pen = 0;
        if (align == TextAlign::kCenter) pen = FT_Pos((width - widths[li]) / 2) * 64;
        else if (align == TextAlign::kRight) pen = FT_Pos(width - widths[li]) * 64;
        const int baseline = int(li) * m.lineSkip + m.ascent;
        std::vector<int> levels;
        for (const Run& r : runs) levels.push_back(r.level);
        for (size_t ri : text::visualOrder(levels)) {
            const Run& run = runs[ri];
            FT_Face ft = faces[run.font]->face;
            for (size_t g = 0; g < run.glyphs.size(); ++g) {
                const hb_glyph_position_t& gp = run.positions[g];
                if (FT_Load_Glyph(ft, run.glyphs[g].codepoint, FT_LOAD_DEFAULT) == 0 &&
                    FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
                    ft->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    const FT_GlyphSlot slot = ft->glyph;
                    const FT_Bitmap& bm = slot->bitmap;
                    const int x0 = int((pen + gp.x_offset + 32) >> 6) + slot->bitmap_left;
                    const int y0 = baseline - int((gp.y_offset + 32) >> 6) - slot->bitmap_top;
                    for (int r = 0; r < int(bm.rows); ++r) {
                        const int y = y0 + r;
                        if (y < 0 || y >= height) continue;
                        const uint8_t* src = bm.buffer + long(r) * bm.pitch;
                        for (int c = 0; c < int(bm.width); ++c) {
                            const int x = x0 + c;
                            if (x < 0 || x >= width || !src[c]) continue;
                            uint8_t& a = out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
                            a = std::max(a, src[c]);  // overlapping glyphs keep the stronger coverage
                        }
                    }
                }
                pen += gp.x_advance;
            }
        }
    }
    return true;
}

std::unique_ptr<FontBackend> makeFreeTypeFontBackend() { return FreeTypeFontBackend::create(); }

}  // namespace eng
