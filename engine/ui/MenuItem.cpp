// eng::MenuItem and eng::MenuItemSprite: clickable menu items and their pictures.
#include "engine/ui/MenuItem.h"

namespace eng {

// Holds a callback with pressed and enabled flags, and lets MenuItemSprite turn those flags into
// one visible picture. Whoever handles the touch asks containsWorldPoint for the hit, calls
// selected or unselected, then activate. In MenuItemSprite the image and state setters end in
// updateImagesVisibility, so the picture follows the state.
MenuItem* MenuItem::create(const Callback& callback) {
    return createAutoreleasedWith<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item; keep it alive for the call.
    Callback callback = m_callback;
    retain();
    // A copy is called, so the callback can set another one on this item without destroying the
    // function that is running.
    callback(this);
    release();
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    return createAutoreleasedWith<MenuItemSprite>(&MenuItemSprite::initWithNormal, normal, selected, disabled, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithNormal(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same image again must stop here, or it would be removed with cleanup and added
    // back.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_pNormal, image);
    // Only the normal picture sets the touch area; with none, the previous size stays.
    if (m_pNormal) setContentSize(m_pNormal->getBoundingBox().size);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_pSelected, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_pDisabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Without a selected or disabled picture the normal one stands in.
    Node* shown = m_pNormal;
    // Disabled comes before selected: a pressed item that is disabled shows its disabled picture
    // or, lacking one, the normal picture and not the selected one.
    if (!m_enabled && m_pDisabled) shown = m_pDisabled;
    else if (m_enabled && m_selected && m_pSelected) shown = m_pSelected;
    for (Node* n : {m_pNormal, m_pSelected, m_pDisabled}) {
        if (n) n->setVisible(n == shown);
    }
}

}  // namespace eng
