// Pictures inside widgets: loading one by path (logged when missing) and stretching it.
#include "engine/ui/detail/WidgetPicture.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// Loads a picture as a centre-anchored sprite and stretches a sprite over a box; fitPicture puts
// the sprite's position at the box's middle, so it relies on the anchor set at load.
Sprite* loadWidgetPicture(const Widget* owner, const std::string& path) {
    if (path.empty()) return nullptr;
    Sprite* sprite = Sprite::create(path);
    if (!sprite || !sprite->getTexture()) {
        log("%s '%s': picture not loaded: %s", owner ? owner->getTypeName() : "Widget",
            owner ? owner->getName().c_str() : "", path.c_str());
        return nullptr;
    }
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    return sprite;
}

void fitPicture(Sprite* sprite, const Size& box) {
    if (!sprite) return;
    const Size& pic = sprite->getContentSize();
    // Guards the divisions: a 50x20 picture in a 100x60 box gets scales 2 and 3.
    if (box.width > 0 && box.height > 0 && pic.width > 0 && pic.height > 0) {
        sprite->setScale(box.width / pic.width, box.height / pic.height);
    } else {
        sprite->setScale(1.f, 1.f);
    }
    sprite->setPosition(Vec2(box.width / 2, box.height / 2));
}

}  // namespace eng::ui
