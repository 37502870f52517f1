// Sprite frames: a texture and a rectangle of it.
#include "engine/scene/SpriteFrame.h"

#include "engine/core/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace eng {

// Builds autoreleased frames that hold a reference of their own to the texture: the path overload
// loads through the texture cache and hands on to the other, which retains, and the destructor
// releases.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    return createAutoreleasedWith<SpriteFrame>([&](SpriteFrame& frame) {
        frame.m_pTexture = texture;
        texture->retain();
        // Stored as given, with no check against the texture's size.
        frame.m_rect = rect;
        return true;
    });
}

SpriteFrame* SpriteFrame::create(const std::string& path, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    if (!texture) {
        log("SpriteFrame: cannot load %s", path.c_str());
        return nullptr;
    }
    return create(texture, rect);
}

SpriteFrame::~SpriteFrame() { ENG_SAFE_RELEASE(m_pTexture); }

}  // namespace eng
