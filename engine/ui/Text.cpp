// Text labels: font files read once through the asset source, pictures made
// by the installed font backend.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/LiveSet.h"
#include "engine/fonts/FontLibrary.h"
#include "engine/core/Log.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

namespace eng::ui {
namespace {

// Draws a string into a texture and shows it as a child sprite. Changes that alter the picture
// itself (string, font, size, horizontal alignment, area) are stored and lead to render(), which
// throws the old sprite away and builds a new one. Colour and vertical alignment only adjust the
// sprite that exists. render() ends in placeSprite(), which positions the picture inside the
// content box. Live labels are also kept in a set, so that all of them can be rendered again after
// the graphics context is lost.
constexpr const char* kDefaultFontName = "fonts/Comfortaa-Bold.ttf";
TextAlign toAlign(TextHAlignment a) {
    return a == TextHAlignment::LEFT ? TextAlign::kLeft : a == TextHAlignment::RIGHT ? TextAlign::kRight
                                                                                     : TextAlign::kCenter;
}

}  // namespace

std::string Text::defaultFontPath() {
    // The pack carries the font; nothing outside the content folders is read.
    return FileUtils::getInstance()->fullPathForFilename(kDefaultFontName);
}

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontPath, float fontSize) {
    return createAutoreleased<Text>(text, fontPath, fontSize);
}

bool Text::init() { return Widget::init(); }

bool Text::init(const std::string& text, const std::string& fontPath, float fontSize) {
    if (!Widget::init()) return false;
    m_text = text;
    m_fontPath = fontPath;
    // A size of zero or less becomes 28 here, whereas setFontSize() ignores such a value and keeps
    // the old one.
    m_fontSize = fontSize > 0 ? fontSize : 28.f;
    render();
    return true;
}

void Text::setString(const std::string& text) {
    // An unchanged string returns early, which spares building a new texture.
    if (text == m_text) return;
    m_text = text;
    render();
}

void Text::setFontSize(float size) {
    if (size <= 0 || size == m_fontSize) return;
    m_fontSize = size;
    render();
}

void Text::setFontName(const std::string& path) {
    m_fontPath = path;
    render();
}

void Text::setTextColor(const Color3B& color) {
    m_textColor = color;
    // The colour is a tint on the sprite, so no new picture is needed; render() applies the stored
    // value to later sprites.
    if (m_pSprite) m_pSprite->setColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlignment a) {
    m_hAlign = a;
    render();  // wrapped lines are aligned when rendered
}

void Text::setTextVerticalAlignment(TextVAlignment a) {
    m_vAlign = a;
    placeSprite();
}

void Text::setTextAreaSize(const Size& size) {
    // Negative sides become zero, and a zero width means no wrapping and a content size taken from
    // the text.
    m_areaSize = Size(std::max(0.f, size.width), std::max(0.f, size.height));
    render();
}

void Text::render() {
    if (m_pSprite) {
        Node::removeChild(m_pSprite, true);
        // Cleared before anything can fail, so a label that ends up drawing nothing has a null
        // sprite. The glyph count and rendered size are reset for the same reason.
        m_pSprite = nullptr;
    }
    Size textSize;
    m_missingGlyphs = 0;
    m_renderedSize = Size();
    std::string fullPath =
        m_fontPath.empty() ? defaultFontPath() : FileUtils::getInstance()->fullPathForFilename(m_fontPath);
    FontLibrary* fonts = FontLibrary::getInstance();
    if (fullPath.empty()) fonts->reportMissingFont(getName(), m_fontPath.empty() ? kDefaultFontName : m_fontPath);
    FontBackend* backend = m_text.empty() ? fonts->getBackend() : fonts->backendForDrawing();
    // With an empty text, no font path or no backend, bytes stays null. The chain then stays empty
    // and the drawing step is skipped.
    const std::vector<uint8_t>* bytes =
        (fullPath.empty() || m_text.empty() || !backend) ? nullptr : &fonts->fontBytes(fullPath);
    TextPicture picture;
    std::vector<FontFile> chain;
    if (bytes && !bytes->empty()) {
        // The label's own font leads, and the fallbacks follow in the library's order. The entries
        // point at the buffers returned by fontBytes(), so these must stay in place until
        // renderText() has finished.
        chain.push_back(FontFile{fullPath, bytes});
        for (const std::string& name : fonts->getFallbackFonts()) {
            const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
            if (path.empty()) {
                fonts->reportMissingFont(getName(), name);
                continue;
            }
            const std::vector<uint8_t>& more = fonts->fontBytes(path);
            // A fallback that resolves to the label's own font is left out, so that font is not
            // listed twice.
            if (!more.empty() && path != fullPath) chain.push_back(FontFile{path, &more});
        }
    }
    if (!chain.empty() &&
        backend->renderText(chain, std::max(1, int(std::lround(m_fontSize))), m_text,
                            m_areaSize.width > 0 ? int(m_areaSize.width) : 0, toAlign(m_hAlign), picture)) {
        m_missingGlyphs = picture.missingGlyphs;
        m_renderedSize = Size(float(picture.width), float(picture.height));
        auto* image = new Image();
        auto* texture = new Texture2D();
        if (image->initWithRawData(picture.rgba.data(), picture.width, picture.height) &&
            texture->initWithImage(image)) {
            m_pSprite = Sprite::createWithTexture(texture);
        }
        // These give back the references from new, whether or not a sprite was made.
        texture->release();
        image->release();
    }
    if (m_pSprite) {
        m_pSprite->setColor(m_textColor);
        // Order -1 puts the picture behind children added at 0 or above.
        Node::addChild(m_pSprite, -1);
        textSize = m_pSprite->getContentSize();
    }
    // Must be the Widget version: Text's own setContentSize() goes to setTextAreaSize(), which
    // calls render() again and would never end. The width alone decides whether the set area is
    // used.
    Widget::setContentSize(m_areaSize.width > 0 ? m_areaSize : textSize);
    placeSprite();
}

void Text::placeSprite() {
    if (!m_pSprite) return;
    const Size box = m_contentSize;
    const Size pic = m_pSprite->getContentSize();
    float x = box.width / 2;
    // The position is the picture's centre. An 80 wide picture in a 200 wide box gets x 40 at the
    // left, 100 in the centre and 160 at the right; one of 260 at the left gets 130 and runs over
    // the right edge.
    if (m_hAlign == TextHAlignment::LEFT) x = pic.width / 2;
    if (m_hAlign == TextHAlignment::RIGHT) x = box.width - pic.width / 2;
    float y = box.height / 2;
    if (m_vAlign == TextVAlignment::TOP) y = box.height - pic.height / 2;
    if (m_vAlign == TextVAlignment::BOTTOM) y = pic.height / 2;
    m_pSprite->setPosition(Vec2(x, y));
}

// Labels render their textures anew when the context goes, before the
// renderer restores the other textures.
ContextLossHook Text::contextLossHook() {
    return {"text labels", ContextLossStage::kBeforeTextures, nullptr, &Text::renderAllAfterContextLoss};
}

Text::Text() : m_live(this) {}

Text::~Text() = default;

int Text::renderAllAfterContextLoss() {
    // The loop walks a snapshot, so changes to the live set while rendering do not disturb it. The
    // count includes labels that draw nothing.
    const std::vector<Text*> all = LiveSet<Text>::snapshot();
    for (Text* t : all) t->render();
    return int(all.size());
}

}  // namespace eng::ui
