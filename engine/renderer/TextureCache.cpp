// Textures by path; entries are keyed by the full path of the picture so that
// two spellings of one file share a texture.
#include "engine/renderer/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/PictureDecoder.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {
// A path that resolves to nothing keeps its own spelling as the key, so entries whose key is not a
// file can still be looked up and erased through here.
std::string keyFor(const std::string& path) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

// A picture the GL cannot hold as one texture is refused from its header,
// before it is decoded.
int largestTextureSide() {
    // Starts at zero so that a query that leaves it untouched falls through to the default below.
    // The result is never above kDefaultMaxSide, however large the GL limit is.
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    return limit > 0 ? std::min<int>(limit, Image::kDefaultMaxSide) : Image::kDefaultMaxSide;
}
}  // namespace

TextureCache* TextureCache::getInstance() { return CurrentInstance<TextureCache>::get("TextureCache"); }

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

// The constructor and destructor each look up the current cache, so the count balances when the
// same cache is current at both ends. Two nested objects take the count to 2, and loads stay
// deferred until both are gone.
TextureCache::DeferredLoads::DeferredLoads() { if (TextureCache* cache = getInstance()) cache->beginDeferredLoads(); }
TextureCache::DeferredLoads::~DeferredLoads() { if (TextureCache* cache = getInstance()) cache->endDeferredLoads(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: empty picture path");
        return nullptr;
    }
    const std::string key = keyFor(path);
    // A texture still pending is also a hit unless it reports a failure, so asking twice for one
    // path during a deferral starts one decode.
    if (Texture2D* cached = m_textures.at(key)) {
        if (!cached->hasFailedToLoad()) return cached;
        m_textures.erase(key);  // damaged when it was decoded: tried again, and refused with its log lines
    }
    // Tested after the lookup, so deferring changes only what happens on a miss.
    if (m_deferring > 0) return addImageDeferred(path, key);

    Image* image = new Image();
    bool ok = image->initWithImageFile(path, largestTextureSide());  // logs the path on failure
    Texture2D* texture = nullptr;
    if (ok) {
        // The new texture starts with our reference and the cache adds its own on insert. The
        // caller gets a borrowed pointer and must retain it to keep it beyond the life of the
        // entry.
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
    // Reached on success and failure alike, so the image is given up on every path that created
    // it.
    image->release();
    return texture;
}

// File and header are checked on the calling thread, so a missing, unreadable or badly headed
// picture still gives null at once. Only the pixels are left to the decoder. The caller must
// already have found no usable entry for the key.
Texture2D* TextureCache::addImageDeferred(const std::string& path, const std::string& key) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    // Stays empty both when the path is unresolved and when reading fails; testing the full path
    // first below picks the right log line.
    std::vector<uint8_t> bytes = full.empty() ? std::vector<uint8_t>() : files->getDataFromFile(full);
    int width = 0, height = 0;
    bool alpha = false;
    if (full.empty()) {
        log("Image: picture not found: %s", path.c_str());
    } else if (bytes.empty()) {
        log("Image: cannot read picture: %s", full.c_str());
    } else if (!Image::readHeader(bytes.data(), bytes.size(), largestTextureSide(), width, height, alpha)) {
        log("Image: cannot decode picture: %s", full.c_str());
    } else {
        if (!m_pDecoder) m_pDecoder = std::make_shared<PictureDecoder>();
        Texture2D* texture = new Texture2D();
        texture->setRestoreFromFile(full);
        // The bytes are moved away here, so the header has to be read before this. Its width and
        // height give the texture its size while the pixels are still to come.
        texture->setPendingPicture(m_pDecoder, m_pDecoder->decode(std::move(bytes), largestTextureSide()), width,
                                   height, alpha);
        texture->setPath(key);
        m_textures.insert(key, texture);
        texture->release();
        m_havePending = true;
        return texture;
    }
    log("TextureCache: cannot load %s", path.c_str());
    return nullptr;
}

// One pass over the cache. With a budget of 4 ms and three decoded pictures taking 3 ms each, the
// first starts at 0 and the second at 3; the third would start at 6, so it waits for a later call
// and the result is 2.
int TextureCache::uploadDecodedPictures(double budgetMs) {
    if (!m_havePending) return 0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int uploaded = 0;
    bool pending = false;
    for (const auto& entry : m_textures) {
        Texture2D* texture = entry.second;
        if (!texture->isPending()) continue;
        // The first upload ignores the budget, so even a budget of zero makes progress. The clock
        // is read before an upload, not during it, so the last one may overrun.
        const bool inBudget =
            uploaded == 0 || std::chrono::duration<double, std::milli>(Clock::now() - start).count() < budgetMs;
        // Asking whether the decode is done keeps the frame from waiting on a worker.
        if (inBudget && texture->isPendingDecoded()) {
            texture->finishPending();
            ++uploaded;
        } else {
            pending = true;
        }
    }
    // Worked out afresh from the scan, so pending entries that were erased meanwhile no longer
    // count.
    m_havePending = pending;
    return uploaded;
}

void TextureCache::finishPendingPictures() {
    // Called on every entry without asking isPending first, so finishPending has to accept
    // textures with nothing pending.
    for (const auto& entry : m_textures) entry.second->finishPending();
    m_havePending = false;
}

size_t TextureCache::getPendingCount() const {
    size_t n = 0;
    for (const auto& entry : m_textures) n += entry.second->isPending();
    return n;
}

// The key is used as given, not resolved to a file. An existing entry wins and the image is then
// ignored; the caller's reference to the image is not released here.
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

// The literal key comes first, for textures cached from an image; the resolved path then finds a
// file under another spelling.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (Texture2D* t = m_textures.at(key)) return t;
    return m_textures.at(keyFor(key));
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            // Copied because the key in the map belongs to the entry being erased. The iterator is
            // not used again after that.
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
    // Names are gathered first because erasing inside the loop would disturb the iteration. A
    // count of 1 means the cache's own reference is the last.
    std::vector<std::string> unused;
    for (const auto& entry : m_textures)
        if (entry.second && entry.second->getReferenceCount() == 1) unused.push_back(entry.first);
    for (const std::string& key : unused) m_textures.erase(key);
    return unused.size();
}

}  // namespace eng
