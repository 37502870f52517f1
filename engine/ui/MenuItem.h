// eng::MenuItem and eng::MenuItemSprite: the clickable items of a Menu.
// An item is activated (its callback called with the item) when a touch that
// pressed it is released; MenuItemSprite shows its normal, selected (pressed)
// or disabled picture node accordingly. The content size is the normal
// picture's size.
#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { m_callback = callback; }
    // Calls the callback when the item is enabled.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // True when the world point lies on the item's content rectangle.
    bool containsWorldPoint(const Vec2& worldPoint) const;
    const char* getTypeName() const override { return "MenuItem"; }

protected:
    MenuItem() = default;
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);
    bool initWithNormal(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_pNormal; }
    Node* getSelectedImage() const { return m_pSelected; }
    Node* getDisabledImage() const { return m_pDisabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* getTypeName() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_pNormal = nullptr;  // children of the item
    Node* m_pSelected = nullptr;
    Node* m_pDisabled = nullptr;
};

}  // namespace eng
