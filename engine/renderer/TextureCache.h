// Textures by path. The cache holds one reference per entry; dropping an
// entry leaves the texture alive for as long as sprites still hold it.
#pragma once
#include <string>

#include "engine/core/RefMap.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

class Image;

class TextureCache {
public:
    // The current engine context's cache.
    static TextureCache* getInstance();

    // Loads (or returns the cached) texture; null with a log line naming the
    // path when the picture is missing or cannot be decoded.
    Texture2D* addImage(const std::string& path);
    // Caches a texture made from an image under a key.
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the entries nothing but the cache holds (their textures go);
    // pictures in use stay cached. Returns how many were dropped.
    size_t removeUnusedTextures();
    size_t getTextureCount() const { return m_textures.size(); }

private:
    RefMap<std::string, Texture2D> m_textures;
};

}  // namespace eng
