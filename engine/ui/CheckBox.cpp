// eng::ui::CheckBox: background and cross pictures; a tap toggles and reports the new state.
#include "engine/ui/CheckBox.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/detail/WidgetPicture.h"

namespace eng::ui {

// Holds a selected flag and mirrors it in the visibility of up to three sprites that are direct
// children of the box. Loaders go through loadInto() and layoutPictures(), which fits the sprites
// and ends in updateLook(). Taps and setSelected() change the flag and call updateLook() directly.
CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           const std::string& backgroundSelected) {
    return createAutoreleased<CheckBox>(background, cross, backgroundSelected);
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool CheckBox::init(const std::string& background, const std::string& cross, const std::string& backgroundSelected) {
    if (!init()) return false;
    // The background loads before the cross because the cross sizes the box only while no
    // background exists; if the background fails to load, the cross's size is used.
    loadTextureBackground(background);
    if (!backgroundSelected.empty()) loadTextureBackgroundSelected(backgroundSelected);
    loadTextureCross(cross);
    return true;
}

bool CheckBox::loadInto(Sprite*& slot, const std::string& path, int z) {
    Sprite* sprite = loadWidgetPicture(this, path);
    if (!sprite) return false;
    if (slot) Node::removeChild(slot, true);
    slot = sprite;
    Node::addChild(sprite, z);
    return true;
}

bool CheckBox::loadTextureBackground(const std::string& path) {
    // Depths -3, -2 and -1 stack background, selected background and cross in that order,
    // whichever loads first.
    if (!loadInto(m_pBackground, path, -3)) return false;
    if (!m_customSize) Widget::setContentSize(m_pBackground->getContentSize());
    layoutPictures();
    return true;
}

bool CheckBox::loadTextureBackgroundSelected(const std::string& path) {
    if (!loadInto(m_pBackgroundSelected, path, -2)) return false;
    layoutPictures();
    return true;
}

bool CheckBox::loadTextureCross(const std::string& path) {
    if (!loadInto(m_pCross, path, -1)) return false;
    // Without a background the box takes the cross's size.
    if (!m_customSize && !m_pBackground) Widget::setContentSize(m_pCross->getContentSize());
    layoutPictures();
    return true;
}

void CheckBox::setSelected(bool selected) {
    m_selected = selected;
    updateLook();
}

void CheckBox::onReleasedInside() {
    m_selected = !m_selected;
    updateLook();
    if (m_selectCallback) {
        // The callback may replace the listener or drop the box, so a copy is called and the box
        // is retained until it returns.
        SelectCallback callback = m_selectCallback;
        retain();
        callback(this, m_selected ? CheckBoxEventType::SELECTED : CheckBoxEventType::UNSELECTED);
        release();
    }
}

void CheckBox::setContentSize(const Size& size) {
    // From here on, loading a picture no longer resizes the box.
    m_customSize = true;
    Widget::setContentSize(size);
}

void CheckBox::onSizeChanged() {
    layoutPictures();
    Widget::onSizeChanged();
}

void CheckBox::layoutPictures() {
    for (Sprite* s : {m_pBackground, m_pBackgroundSelected, m_pCross}) fitPicture(s, m_contentSize);
    updateLook();
}

void CheckBox::updateLook() {
    // The plain background hides only when selected and a selected background exists; otherwise it
    // stays under the cross.
    if (m_pBackground) m_pBackground->setVisible(!(m_selected && m_pBackgroundSelected));
    if (m_pBackgroundSelected) m_pBackgroundSelected->setVisible(m_selected);
    if (m_pCross) m_pCross->setVisible(m_selected);
}

}  // namespace eng::ui
