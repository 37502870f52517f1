// ChoiceAdapter: grid icons that each carry a selection border, one of them shown.
#include "ui/ChoiceAdapter.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

using namespace eng;

namespace {
const float kItemSize = 120.f;
const char* const kBorderPicture = "content/border.png";
}  // namespace

ChoiceAdapter* ChoiceAdapter::create(const std::vector<Sprite*>& icons) {
    return createAutoreleased<ChoiceAdapter>(icons);
}

bool ChoiceAdapter::init(const std::vector<Sprite*>& icons) {
    setData(icons);
    return true;
}

void ChoiceAdapter::setData(const std::vector<Sprite*>& icons) {
    m_icons.clear();
    for (Sprite* icon : icons) m_icons.pushBack(icon);
}

int ChoiceAdapter::getCount() { return static_cast<int>(m_icons.size()); }
bool ChoiceAdapter::isEmpty() { return getCount() == 0; }
float ChoiceAdapter::getItemWidth() { return kItemSize; }
float ChoiceAdapter::getItemHeight() { return kItemSize; }

MenuItem* ChoiceAdapter::getView(int index, MenuItem*, Node*) {
    if (index < 0 || index >= getCount()) return nullptr;
    Sprite* icon = m_icons.at(static_cast<size_t>(index));
    // An icon without a picture stands for a missing one: its cell stays empty.
    if (!icon || !icon->getTexture()) return nullptr;
    // The icon may still be the picture of an item of an earlier layout.
    if (icon->getParent()) icon->removeFromParentAndCleanup(false);
    MenuItemSprite* item = MenuItemSprite::create(icon, nullptr);
    if (!item) return nullptr;
    Sprite* border = Sprite::create(kBorderPicture);
    border->setPosition(Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
    border->setTag(kBorderTag);
    border->setVisible(true);
    icon->addChild(border);
    return item;
}

void ChoiceAdapter::setChoose(int index) {
    for (size_t i = 0; i < m_icons.size(); ++i) {
        if (auto* border = dynamic_cast<Sprite*>(m_icons.at(i)->getChildByTag(kBorderTag))) {
            border->setVisible(static_cast<int>(i) == index);
        }
    }
}
