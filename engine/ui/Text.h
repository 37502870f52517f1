// eng::ui::Text: a line or block of text rendered into a texture by the
// current font library's backend (engine/fonts/FontLibrary.h) from the font
// file's bytes. Without a set size the content size is the rendered text's size;
// with one, the text wraps inside its width and is aligned inside the box.
//
// The font is a path under the content root, followed by the font library's
// fallback fonts (also content) for letters it lacks; when none is given the
// engine's default rounded font is used, "fonts/Comfortaa-Bold.ttf" under
// the content root (fonts are content: nothing outside the content folders
// is read). Without any font the text keeps its
// string but draws nothing (logged once per font path).
#pragma once
#include <string>

#include "engine/core/LiveSet.h"
#include "engine/math/Color.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

namespace eng::ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontPath, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontPath, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // "" selects the default font.
    void setFontName(const std::string& path);
    const std::string& getFontName() const { return m_fontPath; }
    void setTextColor(const Color3B& color);
    const Color3B& getTextColor() const { return m_textColor; }
    void setTextHorizontalAlignment(TextHAlignment a);
    void setTextVerticalAlignment(TextVAlignment a);
    // A zero size returns to sizing by the text.
    void setTextAreaSize(const Size& size);
    void setContentSize(const Size& size) override { setTextAreaSize(size); }

    // The rendered picture (null for an empty text or without a font).
    Sprite* getTextSprite() const { return m_pSprite; }
    // The size of the text as rendered (also when it is larger than a set
    // box: the text overflows it), zero when nothing was drawn.
    const Size& getRenderedSize() const { return m_renderedSize; }
    // Letters of the string that no font of the chain has.
    int getMissingGlyphs() const { return m_missingGlyphs; }
    // Full path of the default font, or "" when none is installed.
    static std::string defaultFontPath();
    const char* getTypeName() const override { return "Text"; }
    ~Text() override;

    // Renders every live label again (their textures died with a lost GL
    // context, see ContextLoss.h). Returns how many labels there were.
    static int renderAllAfterContextLoss();
    // That as the hook the engine context adds to its list.
    static ContextLossHook contextLossHook();

protected:
    Text();
    void render();
    void placeSprite();

    LiveSet<Text>::Member m_live;  // in the context's set of labels
    std::string m_text;
    std::string m_fontPath;
    float m_fontSize = 28.f;
    Color3B m_textColor = Color3B::WHITE;
    TextHAlignment m_hAlign = TextHAlignment::CENTER;
    TextVAlignment m_vAlign = TextVAlignment::CENTER;
    Size m_areaSize;  // zero: sized by the text
    Size m_renderedSize;
    int m_missingGlyphs = 0;
    Sprite* m_pSprite = nullptr;  // a child
};

}  // namespace eng::ui
