// eng::ui::Button: normal, pressed and disabled pictures, zoom while pressed, optional title.
#include "engine/ui/Button.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/WidgetPicture.h"

namespace eng::ui {

// Keeps up to three pictures and a title in one group node and shows the picture that fits the
// enabled and pressed state. Loaders place sprites through loadInto(), then layoutPictures() fits
// and centres them and ends in updateLook(), which sets visibility and zoom. Size changes enter at
// layoutPictures(), state changes at updateLook(). init() has to run before loading, since it
// creates the group.
Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createAutoreleased<Button>(normal, pressed, disabled);
}

bool Button::init() {
    if (!Widget::init()) return false;
    m_pRenderer = Node::create();
    Node::addChild(m_pRenderer, -1);
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!init()) return false;
    // Missing pictures are logged; the button is still built.
    loadTextureNormal(normal);
    if (!pressed.empty()) loadTexturePressed(pressed);
    if (!disabled.empty()) loadTextureDisabled(disabled);
    return true;
}

bool Button::loadInto(Sprite*& slot, const std::string& path) {
    Sprite* sprite = loadWidgetPicture(this, path);
    if (!sprite) return false;
    // The old sprite goes only once the new one has loaded, so a failed load keeps the current
    // picture.
    if (slot) m_pRenderer->removeChild(slot, true);
    slot = sprite;
    m_pRenderer->addChild(sprite);
    return true;
}

bool Button::loadTextureNormal(const std::string& path) {
    if (!loadInto(m_pNormal, path)) return false;
    // The base version is called because Button::setContentSize() would set m_customSize and stop
    // later normal pictures from setting the size.
    if (!m_customSize) Widget::setContentSize(m_pNormal->getContentSize());
    layoutPictures();
    return true;
}

bool Button::loadTexturePressed(const std::string& path) {
    if (!loadInto(m_pPressed, path)) return false;
    layoutPictures();
    return true;
}

bool Button::loadTextureDisabled(const std::string& path) {
    if (!loadInto(m_pDisabled, path)) return false;
    layoutPictures();
    return true;
}

void Button::setContentSize(const Size& size) {
    m_customSize = true;
    Widget::setContentSize(size);
}

void Button::onSizeChanged() {
    layoutPictures();
    Widget::onSizeChanged();
}

void Button::layoutPictures() {
    if (!m_pRenderer) return;
    // The group's origin is the button's centre, (50, 20) for a 100 by 40 button, so children at
    // zero are centred there.
    m_pRenderer->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
    for (Sprite* s : {m_pNormal, m_pPressed, m_pDisabled}) {
        fitPicture(s, m_contentSize);
        if (s) s->setPosition(Vec2::ZERO);
    }
    if (m_pTitle) m_pTitle->setPosition(Vec2::ZERO);
    updateLook();
}

// Disabled wins over pressed; without a disabled picture the normal one shows, even while
// highlighted.
Sprite* Button::getShownPicture() const {
    if (!m_enabled && m_pDisabled) return m_pDisabled;
    if (m_enabled && m_highlighted && m_pPressed) return m_pPressed;
    return m_pNormal;
}

float Button::getRendererScale() const { return m_pRenderer ? m_pRenderer->getScaleX() : 1.f; }

void Button::updateLook() {
    Sprite* shown = getShownPicture();
    for (Sprite* s : {m_pNormal, m_pPressed, m_pDisabled}) {
        if (s) s->setVisible(s == shown);
    }
    // The zoom needs no pressed picture: at 0.1 the group scales to 1.1, title included.
    if (m_pRenderer) m_pRenderer->setScale(m_enabled && m_highlighted ? 1.f + m_pressZoom : 1.f);
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    updateLook();
}

// Creates the title on first use, so setting a font size or colour before any text keeps that
// setting on an empty title.
Text* Button::ensureTitle() {
    if (!m_pTitle) {
        m_pTitle = Text::create("", "", 28);
        if (!m_pTitle) return nullptr;
        m_pRenderer->addChild(m_pTitle, 1);
        m_pTitle->setPosition(Vec2::ZERO);
    }
    return m_pTitle;
}

void Button::setTitleText(const std::string& text) {
    if (Text* t = ensureTitle()) t->setString(text);
}

std::string Button::getTitleText() const { return m_pTitle ? m_pTitle->getString() : std::string(); }

void Button::setTitleFontSize(float size) {
    if (Text* t = ensureTitle()) t->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    if (Text* t = ensureTitle()) t->setTextColor(color);
}

}  // namespace eng::ui
