#include "ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/LiveSet.h"
#include "core/Log.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"
#include "scene/Sprite.h"
#include "storage/FileUtils.h"

namespace eng::ui {
namespace {

constexpr const char* kDefaultFontName = "fonts/Comfortaa-Bold.ttf";
// Where Debian's fonts-comfortaa installs the font; used when the content
// root carries no copy.
constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// Open fonts by (full path, pixel size); kept for the life of the process.
TTF_Font* openFont(const std::string& fullPath, int size) {
    static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    static std::set<std::string> reported;
    auto key = std::make_pair(fullPath, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported.insert("<init>").second) log("Text: font engine not started: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), size);
    if (!font && reported.insert(fullPath).second) log("Text: font not loaded: %s", fullPath.c_str());
    fonts[key] = font;
    return font;
}

}  // namespace

std::string Text::defaultFontPath() {
    std::string p = FileUtils::getInstance()->fullPathForFilename(kDefaultFontName);
    if (!p.empty()) return p;
    if (FileUtils::getInstance()->isFileExist(kSystemFontPath)) return kSystemFontPath;
    return "";
}

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontPath, float fontSize) {
    auto* t = new Text();
    if (t->init(text, fontPath, fontSize)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool Text::init() { return Widget::init(); }

bool Text::init(const std::string& text, const std::string& fontPath, float fontSize) {
    if (!Widget::init()) return false;
    m_text = text;
    m_fontPath = fontPath;
    m_fontSize = fontSize > 0 ? fontSize : 28.f;
    render();
    return true;
}

void Text::setString(const std::string& text) {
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
    m_areaSize = Size(std::max(0.f, size.width), std::max(0.f, size.height));
    render();
}

void Text::render() {
    if (m_pSprite) {
        Node::removeChild(m_pSprite, true);
        m_pSprite = nullptr;
    }
    Size textSize;
    std::string fullPath =
        m_fontPath.empty() ? defaultFontPath() : FileUtils::getInstance()->fullPathForFilename(m_fontPath);
    if (fullPath.empty()) {
        static std::set<std::string> reported;
        if (reported.insert(m_fontPath).second)
            log("Text '%s': font not found: %s", getName().c_str(),
                m_fontPath.empty() ? kDefaultFontName : m_fontPath.c_str());
    }
    TTF_Font* font = (fullPath.empty() || m_text.empty())
                         ? nullptr
                         : openFont(fullPath, std::max(1, int(std::lround(m_fontSize))));
    if (font) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (m_areaSize.width > 0) {
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
            TTF_SetFontWrappedAlign(font, m_hAlign == TextHAlignment::LEFT    ? TTF_WRAPPED_ALIGN_LEFT
                                          : m_hAlign == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                              : TTF_WRAPPED_ALIGN_CENTER);
#endif
            surface = TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), white,
                                                      static_cast<Uint32>(m_areaSize.width));
        } else {
            surface = TTF_RenderUTF8_Blended(font, m_text.c_str(), white);
        }
        SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (surface) SDL_FreeSurface(surface);
        if (rgba) {
            // Rows of the surface may be padded; pack them for the image.
            const int w = rgba->w, h = rgba->h;
            std::vector<uint8_t> pixels(size_t(w) * h * 4);
            SDL_LockSurface(rgba);
            for (int y = 0; y < h; ++y) {
                const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
                std::copy(row, row + size_t(w) * 4, pixels.begin() + size_t(y) * w * 4);
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            auto* image = new Image();
            auto* texture = new Texture2D();
            if (w > 0 && h > 0 && image->initWithRawData(pixels.data(), w, h) && texture->initWithImage(image)) {
                m_pSprite = Sprite::createWithTexture(texture);
            }
            texture->release();
            image->release();
        }
    }
    if (m_pSprite) {
        m_pSprite->setColor(m_textColor);
        Node::addChild(m_pSprite, -1);
        textSize = m_pSprite->getContentSize();
    }
    Widget::setContentSize(m_areaSize.width > 0 ? m_areaSize : textSize);
    placeSprite();
}

void Text::placeSprite() {
    if (!m_pSprite) return;
    const Size box = m_contentSize;
    const Size pic = m_pSprite->getContentSize();
    float x = box.width / 2;
    if (m_hAlign == TextHAlignment::LEFT) x = pic.width / 2;
    if (m_hAlign == TextHAlignment::RIGHT) x = box.width - pic.width / 2;
    float y = box.height / 2;
    if (m_vAlign == TextVAlignment::TOP) y = box.height - pic.height / 2;
    if (m_vAlign == TextVAlignment::BOTTOM) y = pic.height / 2;
    m_pSprite->setPosition(Vec2(x, y));
}

Text::Text() { LiveSet<Text>::add(this); }

Text::~Text() { LiveSet<Text>::remove(this); }

int Text::renderAllAfterContextLoss() {
    const std::vector<Text*> all = LiveSet<Text>::snapshot();
    for (Text* t : all) t->render();
    return int(all.size());
}

}  // namespace eng::ui
