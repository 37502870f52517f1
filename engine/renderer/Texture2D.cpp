// GL texture upload and filtering.
#include "engine/renderer/Texture2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/LiveSet.h"
#include "engine/core/Log.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/PictureDecoder.h"

namespace eng {

// m_live takes this texture's address, which is how restoreAllAfterContextLoss() comes to find it
// through LiveSet<Texture2D>.
Texture2D::Texture2D() : m_live(this) {}

Texture2D::~Texture2D() {
    // A name of a lost context is not deleted: the current context may have
    // handed the same number to an object of its own.
    if (m_name && m_ownsName && m_generation == contextGeneration()) glDeleteTextures(1, &m_name);
}

// With this mode set before the upload, initWithData() keeps no pixel copy; set afterwards, it
// drops the copy already made. The path must stay readable, since a lost context is answered by
// decoding it again.
void Texture2D::setRestoreFromFile(const std::string& fullPath) {
    m_restore = Restore::kFromFile;
    m_restorePath = fullPath;
    m_restorePixels.clear();
    // clear() alone keeps the capacity, so the vector is also asked to give its memory back.
    m_restorePixels.shrink_to_fit();
}

void Texture2D::setRestoredByOwner() {
    m_restore = Restore::kByOwner;
    m_restorePixels.clear();
    m_restorePixels.shrink_to_fit();
}

int Texture2D::restoreAllAfterContextLoss() {
    int restored = 0;
    for (Texture2D* t : LiveSet<Texture2D>::snapshot()) {
        if (!t->m_name || t->m_generation == contextGeneration()) continue;  // empty, or made since
        t->restoreAfterContextLoss();
        // Only textures that have a name again are counted, so one left to its owner or one whose
        // file failed to load is not.
        if (t->m_name) ++restored;
    }
    return restored;
}

void Texture2D::restoreAfterContextLoss() {
    // Zeroed before any upload, so that every path which makes no new texture leaves this one
    // plainly empty.
    m_name = 0;  // belonged to the lost context
    switch (m_restore) {
        case Restore::kByOwner: break;
        case Restore::kFromPixels:
            // Calls upload() and not initWithData(), which would assign m_restorePixels from its
            // own storage and reset the opacity, bounds and premultiplied flags that still hold
            // for these pixels.
            if (!m_restorePixels.empty()) upload(m_restorePixels.data(), m_width, m_height);
            break;
        case Restore::kFromFile: {
            Image* image = new Image();
            // Decoded and premultiplied as the cache loads it.
            if (!image->initWithImageFile(m_restorePath) || !initWithImage(image))
                log("Texture2D: could not reload %s after the GL context was lost", m_restorePath.c_str());
            image->release();
            break;
        }
    }
}

namespace {

// Premultiplies RGBA texels in place (when asked) and finds, in the same
// pass, whether all are opaque and the box of those with alpha above 0.
void premultiplyAndMeasure(uint8_t* px, int w, int h, bool premultiply, bool& opaque, Rect& bounds) {
    // The box starts inside out. If no texel has alpha, maxX stays -1 and the result is a default
    // Rect.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    // ANDing the alphas gives 255 only if each one is 255, as that value has all eight bits set:
    // 255 & 254 is 254.
    unsigned all = 255;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = px + size_t(y) * size_t(w) * 4;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + size_t(x) * 4;
            const unsigned a = p[3];
            all &= a;
            if (a == 0) {
                // Colour times zero alpha is zero. Left in place, the hidden colour would be added
                // to the picture by premultiplied blending.
                if (premultiply) p[0] = p[1] = p[2] = 0;
                continue;
            }
            if (first < 0) first = x;
            last = x;
            if (premultiply && a != 255) {
                // Adding 127 before the division rounds to nearest: colour 200 at alpha 128 gives
                // (25600 + 127) / 255 = 100.
                p[0] = uint8_t((p[0] * a + 127) / 255);
                p[1] = uint8_t((p[1] * a + 127) / 255);
                p[2] = uint8_t((p[2] * a + 127) / 255);
            }
        }
        if (first >= 0) {
            minX = std::min(minX, first);
            maxX = std::max(maxX, last);
            if (minY == h) minY = y;
            maxY = y;
        }
    }
    opaque = all == 255;
    // The extremes are inclusive, hence the + 1: visible columns 2 to 5 give x = 2 and width 4.
    bounds = maxX < 0 ? Rect() : Rect(float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1));
}

}  // namespace

bool Texture2D::initWithImage(Image* image, bool premultiply) {
    if (!image || image->getDataLen() == 0) {
        log("Texture2D: no image data");
        return false;
    }
    // A picture stored premultiplied is uploaded as it is, with no copy.
    if (image->hasAlpha() && !image->isPremultiplied()) {
        // Works on a copy, so the caller's image keeps its straight colours.
        std::vector<uint8_t> px(image->getData(), image->getData() + image->getDataLen());
        return uploadImage(image, px.data(), premultiply);
    }
    return uploadImage(image, image->getMutableData(), false);
}

// Spares the copy that initWithImage() makes by premultiplying inside the image itself, so its
// straight colours are gone afterwards.
bool Texture2D::initWithImageInPlace(Image* image) {
    if (!image || image->getDataLen() == 0) {
        log("Texture2D: no image data");
        return false;
    }
    return uploadImage(image, image->getMutableData(), image->hasAlpha());
}

bool Texture2D::uploadImage(Image* image, uint8_t* pixels, bool premultiply) {
    const int w = image->getWidth(), h = image->getHeight();
    bool opaque = true;
    Rect bounds(0, 0, float(w), float(h));
    // Stored premultiplied: only measured, and drawn as premultiplied.
    const bool stored = image->isPremultiplied();
    if (image->hasAlpha()) premultiplyAndMeasure(pixels, w, h, premultiply && !stored, opaque, bounds);
    // The flag says what the pixels now are, whether they were multiplied here or came that way. A
    // picture without alpha is passed on as not premultiplied, opaque and with full bounds.
    return uploadMeasured(pixels, w, h, image->hasAlpha() && (premultiply || stored), opaque, bounds);
}

bool Texture2D::uploadMeasured(const uint8_t* pixels, int w, int h, bool premultiplied, bool opaque,
                               const Rect& bounds) {
    // Opaque pictures (JPEG) are the same either way; they are drawn with
    // straight-alpha blending.
    if (!initWithData(pixels, w, h, premultiplied)) return false;
    // Set after initWithData(), which clears these fields for raw data.
    m_opaque = opaque;
    m_alphaBounds = bounds;
    m_alphaBoundsKnown = true;
    return true;
}

// Does the pixel work of an upload using only its arguments, with no GL call and no member
// touched. The results are meant for initWithPreparedImage().
void Texture2D::preparePixels(Image* image, bool& opaque, Rect& alphaBounds) {
    const int w = image->getWidth(), h = image->getHeight();
    opaque = true;
    alphaBounds = Rect(0, 0, float(w), float(h));
    if (image->hasAlpha())
        premultiplyAndMeasure(image->getMutableData(), w, h, !image->isPremultiplied(), opaque, alphaBounds);
}

// Expects pixels that went through preparePixels(): any image with alpha is taken as
// premultiplied, and the given opacity and bounds are recorded without measuring again.
bool Texture2D::initWithPreparedImage(Image* image, bool opaque, const Rect& alphaBounds) {
    if (!image || image->getDataLen() == 0) {
        log("Texture2D: no image data");
        return false;
    }
    return uploadMeasured(image->getData(), image->getWidth(), image->getHeight(), image->hasAlpha(), opaque,
                          alphaBounds);
}

// Records size and alpha before there are pixels, so they can be asked for early. The upload
// itself happens in finishPending().
void Texture2D::setPendingPicture(std::shared_ptr<PictureDecoder> decoder, std::shared_ptr<PictureJob> job, int width,
                                  int height, bool alpha) {
    m_pDecoder = std::move(decoder);
    m_pending = std::move(job);
    m_width = width;
    m_height = height;
    m_premultiplied = alpha;
    m_loadFailed = false;
}

bool Texture2D::isPendingDecoded() const { return m_pending && m_pDecoder->isDone(*m_pending); }

bool Texture2D::finishPending() {
    // With nothing pending, this repeats the last outcome, so a failed picture is not tried again
    // until setPendingPicture() clears the flag.
    if (!m_pending) return !m_loadFailed;
    // Taken first: what follows may ask for the name again.
    std::shared_ptr<PictureJob> job = std::move(m_pending);
    std::shared_ptr<PictureDecoder> decoder = std::move(m_pDecoder);
    m_pending.reset();
    m_pDecoder.reset();
    decoder->finish(*job);
    // A picture that decoded but could not be uploaded, for instance because it exceeds the size
    // limit, takes the same failure path as one that did not decode.
    if (job->image && initWithPreparedImage(job->image, job->opaque, job->alphaBounds)) return true;
    for (const std::string& line : job->failure) log("%s", line.c_str());
    log("Image: cannot decode picture: %s", m_restorePath.c_str());
    m_loadFailed = true;
    // Nothing to show: sprites of it draw nothing.
    m_knownClear = true;
    return false;
}

bool Texture2D::initWithData(const void* rgba, int width, int height, bool premultiplied) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The limit is applied only if GL reported one. A refusal comes before any member changes, so
    // an earlier texture stays usable.
    if (width <= 0 || height <= 0 || (maxSize > 0 && (width > maxSize || height > maxSize))) {
        log("Texture2D: refused size %dx%d (limit %d)", width, height, maxSize);
        return false;
    }
    if (m_restore == Restore::kFromPixels && rgba) {
        const uint8_t* bytes = static_cast<const uint8_t*>(rgba);
        // Widening to size_t first keeps the product out of int, which 32768 x 32768 x 4 would
        // overflow.
        m_restorePixels.assign(bytes, bytes + size_t(width) * height * 4);
    }
    m_premultiplied = premultiplied;
    // Nothing is known of raw data (uploadImage says what it found); a
    // texture put back after a lost context keeps what was known.
    m_opaque = false;
    m_alphaBoundsKnown = false;
    m_knownClear = false;
    return upload(rgba, width, height);
}

// Leaves the new texture bound on unit 0 without setting its filters. The caller must do so,
// because GL's default minifying filter needs mipmaps and none are made here.
GLuint Texture2D::newTextureName(const void* rgba, int width, int height, const char* who) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) {
        log("%s: glGenTextures failed (no GL context?)", who);
        return 0;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // Unpack alignment is context-wide state, so it is set here instead of relying on what earlier
    // code left.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 (the top of the picture) goes to t = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

bool Texture2D::upload(const void* rgba, int width, int height) {
    if (m_name && m_ownsName && m_generation == contextGeneration()) glDeleteTextures(1, &m_name);
    m_name = newTextureName(rgba, width, height, "Texture2D");
    if (!m_name) return false;
    m_width = width;
    m_height = height;
    m_generation = contextGeneration();
    m_flippedY = false;
    m_ownsName = true;
    // Must follow the assignment of m_name, as both setters return early without one. This also
    // carries the chosen filter over to every new upload.
    if (m_antiAlias) setAntiAliasTexParameters(); else setAliasTexParameters();
    // The renderer forgets its cached bindings at the start of every
    // render(), so binding here does not confuse it.
    return true;
}

// Takes over a name made elsewhere: this texture will delete it. Its filters stay as they are.
bool Texture2D::initWithGLName(GLuint name, int width, int height, bool premultiplied, bool flippedY) {
    if (!name || width <= 0 || height <= 0) return false;
    // Adopting the name already held must not delete it, hence the comparison.
    if (m_name && m_ownsName && m_name != name && m_generation == contextGeneration())
        glDeleteTextures(1, &m_name);
    // There are neither pixels nor a path to rebuild from, so after a lost context the owner has
    // to supply the texture again.
    m_restore = Restore::kByOwner;
    m_restorePixels.clear();
    m_name = name;
    m_generation = contextGeneration();
    m_width = width;
    m_height = height;
    m_premultiplied = premultiplied;
    m_flippedY = flippedY;
    m_ownsName = true;
    m_opaque = false;
    m_alphaBoundsKnown = false;
    m_knownClear = false;
    return true;
}

// While a picture is pending, the choice is only remembered and upload() applies it. With neither
// a name nor a pending picture, the call has no effect.
void Texture2D::setAntiAliasTexParameters() {
    if (m_pending) m_antiAlias = true;  // applied when it uploads
    if (!m_name) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_antiAlias = true;
}

void Texture2D::setAliasTexParameters() {
    if (m_pending) m_antiAlias = false;
    if (!m_name) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_antiAlias = false;
}

}  // namespace eng
