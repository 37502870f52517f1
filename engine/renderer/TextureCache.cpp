// Textures by path; entries are keyed by the full path of the picture so that
// two spellings of one file share a texture.
#include "engine/renderer/TextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {
std::string keyFor(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

// A picture the GL cannot hold as one texture is refused from its header,
// before it is decoded.
int largestTextureSide() {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    return limit > 0 ? std::min<int>(limit, Image::kDefaultMaxSide) : Image::kDefaultMaxSide;
}
}  // namespace

TextureCache* TextureCache::getInstance() { return CurrentInstance<TextureCache>::get("TextureCache"); }

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty picture path");
        return nullptr;
    }
    const std::string key = keyFor(path);
    if (Texture2D* cached = m_textures.at(key)) return cached;

    Image* image = new Image();
    bool ok = image->initWithImageFile(path, largestTextureSide());  // logs the path on failure
    Texture2D* texture = nullptr;
    if (ok) {
        texture = new Texture2D();
        // After a lost context the picture is decoded again from its file.
        texture->setRestoreFromFile(image->getFilePath().empty() ? key : image->getFilePath());
        // The image is ours alone: it is premultiplied where it lies.
        if (texture->initWithImageInPlace(image)) {
            texture->setPath(key);
            m_textures.insert(key, texture);
            texture->release();  // the cache's reference remains
        } else {
            log("TextureCache: cannot make a texture of %s", path.c_str());
            delete texture;
            texture = nullptr;
        }
    } else {
        log("TextureCache: cannot load %s", path.c_str());
    }
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    if (Texture2D* cached = m_textures.at(key)) return cached;
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        log("TextureCache: cannot make a texture for key %s", key.c_str());
        delete texture;
        return nullptr;
    }
    texture->setPath(key);
    m_textures.insert(key, texture);
    texture->release();
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (Texture2D* t = m_textures.at(key)) return t;
    return m_textures.at(keyFor(key));
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            std::string key = it->first;
            m_textures.erase(key);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (!m_textures.erase(key)) m_textures.erase(keyFor(key));
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

size_t TextureCache::removeUnusedTextures() {
    std::vector<std::string> unused;
    for (const auto& entry : m_textures)
        if (entry.second && entry.second->getReferenceCount() == 1) unused.push_back(entry.first);
    for (const std::string& key : unused) m_textures.erase(key);
    return unused.size();
}

}  // namespace eng
