// ChoiceAdapter: grid icons that each carry a selection border, one of them shown.
#include "ui/ChoiceAdapter.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

using namespace eng;

namespace {
const char* const kBorderPicture = "content/border.png";
}  // namespace

ChoiceAdapter* ChoiceAdapter::create(const std::vector<Sprite*>& icons) {
    return createAutoreleased<ChoiceAdapter>(icons);
}

MenuItem* ChoiceAdapter::getView(int index, MenuItem*, Node*) {
    Sprite* icon = iconAt(index);
    if (!icon) return nullptr;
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
