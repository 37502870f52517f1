// Textures by path. The cache holds one reference per entry; dropping an
// entry leaves the texture alive for as long as sprites still hold it.
//
// Deferred loads: while a DeferredLoads object lives (a scene being built),
// addImage(path) reads the file and its header at once and hands out a
// texture of the right size whose pixels decode on worker threads; the
// texture uploads them the first time anything needs them, and the frame
// uploads those that are ready before then (uploadDecodedPictures). What a
// frame shows is the same either way; only where the time goes differs.
#pragma once
#include <memory>
#include <string>

#include "engine/core/RefMap.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

class Image;
class PictureDecoder;

class TextureCache {
public:
    // The current engine context's cache.
    static TextureCache* getInstance();

    TextureCache();
    ~TextureCache();

    // Defers the picture loads of its lifetime (nested ones count once).
    class DeferredLoads {
    public:
        DeferredLoads();
        ~DeferredLoads();
        DeferredLoads(const DeferredLoads&) = delete;
        DeferredLoads& operator=(const DeferredLoads&) = delete;
    };
    void beginDeferredLoads() { ++m_deferring; }
    void endDeferredLoads() {
        if (m_deferring > 0) --m_deferring;
    }
    bool isDeferringLoads() const { return m_deferring > 0; }
    // The frame's share of the loads: uploads the pictures the workers have
    // decoded, until about budgetMs have gone (at least one when any is
    // ready). Returns how many were uploaded. Cheap when none is pending.
    int uploadDecodedPictures(double budgetMs = 4.0);
    // Uploads every pending picture now (waiting for the workers).
    void finishPendingPictures();
    size_t getPendingCount() const;
    // The decoder deferred loads go to from now on (a host whose decoding
    // happens elsewhere gives its own); without one, a pool of threads is
    // made on the first deferred load.
    void setPictureDecoder(std::shared_ptr<PictureDecoder> decoder) { m_pDecoder = std::move(decoder); }

    // Loads (or returns the cached) texture; null with a log line naming the
    // path when the picture is missing or cannot be decoded. Deferred, a
    // picture whose header is sound is handed out pending; should its data
    // turn out damaged, the texture stays empty (drawn as nothing) and the
    // log names the path when it was to be uploaded.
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
    Texture2D* addImageDeferred(const std::string& path, const std::string& key);

    RefMap<std::string, Texture2D> m_textures;
    int m_deferring = 0;
    // Set when a deferred load starts; cleared once none is pending.
    bool m_havePending = false;
    std::shared_ptr<PictureDecoder> m_pDecoder;  // made on the first deferred load
};

}  // namespace eng
