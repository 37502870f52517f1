// A GLES texture (RGBA8). Pictures with alpha are uploaded premultiplied, so
// sprites draw them with (ONE, ONE_MINUS_SRC_ALPHA).
//
// Every texture can be made again after the GL context was lost, by one of
// three means chosen before it is first filled:
//   from its file     pictures of the texture cache (no CPU copy is kept);
//   from its pixels   textures made from in-memory data keep a copy of what
//                     they uploaded (the default);
//   by its owner      canvases and text labels rebuild their textures
//                     themselves; the texture only forgets its dead name.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LiveSet.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/GL.h"

namespace eng {

class Image;
class PictureDecoder;
struct PictureJob;

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // How the texture comes back after a lost context; call before init.
    // The file is a full path, decoded and premultiplied like a cache load.
    void setRestoreFromFile(const std::string& fullPath);
    void setRestoredByOwner();
    // Rebuilds every live texture made before the current context (see
    // ContextLoss.h). Returns how many were uploaded again.
    static int restoreAllAfterContextLoss();

    bool initWithImage(Image* image, bool premultiply = true);
    // The same, premultiplying the image's own pixels where they lie (the
    // image is left premultiplied), so that loading copies nothing.
    bool initWithImageInPlace(Image* image);
    // The CPU half of initWithImageInPlace, safe on any thread: premultiplies
    // a picture with alpha where it lies and finds whether it is opaque and
    // the box of its texels with alpha above 0.
    static void preparePixels(Image* image, bool& opaque, Rect& alphaBounds);
    // The GL half: uploads a prepared image with what preparePixels found.
    bool initWithPreparedImage(Image* image, bool opaque, const Rect& alphaBounds);
    // A new GL texture on unit 0 holding width x height RGBA pixels (row 0
    // at t = 0, edges clamped; filters left to the caller), or 0 with a log
    // line naming `who` when no texture can be made.
    static GLuint newTextureName(const void* rgba, int width, int height, const char* who);

    // A picture still being decoded by the decoder: the size and alpha kind
    // (from the picture's header) are known at once; the pixels are uploaded
    // the first time anything needs them (the GL name, whether the picture
    // is opaque, its alpha bounds) or earlier, when the texture cache
    // uploads what the workers have finished. So nothing draws it unready.
    void setPendingPicture(std::shared_ptr<PictureDecoder> decoder, std::shared_ptr<PictureJob> job, int width,
                           int height, bool alpha);
    bool isPending() const { return m_pending != nullptr; }
    // Pending, and decoded: uploading it would not wait.
    bool isPendingDecoded() const;
    // Uploads a pending picture now, decoding it here or waiting for its
    // worker first. False (with the decode's log lines) when it could not be
    // decoded: the texture then stays empty and known clear.
    bool finishPending();
    bool hasFailedToLoad() const { return m_loadFailed; }

    // rgba: width*height*4 bytes, row 0 = top, taken as already premultiplied
    // when premultiplied is true.
    bool initWithData(const void* rgba, int width, int height, bool premultiplied = true);
    // Texture of an existing GL name that this object will own (render textures).
    bool initWithGLName(GLuint name, int width, int height, bool premultiplied, bool flippedY);

    GLuint getName() const {
        if (m_pending) finishPendingForUse();
        return m_name;
    }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // Render-texture textures are stored bottom row first.
    bool isFlippedY() const { return m_flippedY; }

    // What is known of the picture, found while it was uploaded from an
    // image (otherwise nothing is known: not opaque, bounds unknown).
    // Opaque: every texel has alpha 255, so it may be drawn unblended.
    bool isOpaque() const {
        if (m_pending) finishPendingForUse();
        return m_opaque;
    }
    // The texels with alpha above 0, in pixels from the top-left (empty
    // when the picture is fully transparent); false when unknown.
    bool getAlphaBounds(Rect& bounds) const {
        if (m_pending) finishPendingForUse();
        bounds = m_alphaBounds;
        return m_alphaBoundsKnown;
    }
    // Known to hold nothing but (0, 0, 0, 0), as a canvas just made or
    // cleared (canvases say so; drawing into one ends it).
    void setKnownClear(bool clear) { m_knownClear = clear; }
    bool isKnownClear() const {
        if (m_pending) finishPendingForUse();
        return m_knownClear;
    }

    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest filtering
    bool isAntiAlias() const { return m_antiAlias; }

    // Path the texture cache knows it by ("" when not cached).
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& p) { m_path = p; }

private:
    // What a const use of a pending picture calls: the picture is part of
    // the texture's value, only its arrival is late.
    void finishPendingForUse() const { const_cast<Texture2D*>(this)->finishPending(); }
    bool uploadImage(Image* image, uint8_t* pixels, bool premultiply);
    bool uploadMeasured(const uint8_t* pixels, int w, int h, bool premultiplied, bool opaque, const Rect& bounds);
    enum class Restore { kFromPixels, kFromFile, kByOwner };
    bool upload(const void* rgba, int width, int height);
    void restoreAfterContextLoss();

    LiveSet<Texture2D>::Member m_live;  // in the context's set of textures
    GLuint m_name = 0;
    // Context generation the name belongs to (ContextLoss.h).
    unsigned m_generation = 0;
    Restore m_restore = Restore::kFromPixels;
    std::string m_restorePath;
    std::vector<uint8_t> m_restorePixels;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = true;
    bool m_flippedY = false;
    bool m_antiAlias = true;
    bool m_ownsName = true;
    bool m_opaque = false;
    bool m_alphaBoundsKnown = false;
    bool m_knownClear = false;
    bool m_loadFailed = false;
    Rect m_alphaBounds;
    std::shared_ptr<PictureDecoder> m_pDecoder;
    std::shared_ptr<PictureJob> m_pending;
    std::string m_path;
};

}  // namespace eng
