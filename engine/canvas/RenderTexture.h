// Render-to-texture canvas: an RGBA8 framebuffer (no depth or stencil) and a
// sprite that shows its picture the right way up.
//
//   canvas->begin();            // or beginWithClear(r, g, b, a)
//   node->visit(renderer);      // draws with the node's own world transform
//   canvas->end();
//   renderer->render();         // "render now": pixels are readable at once
//
// Inside begin/end one unit is one canvas pixel, origin at the bottom-left.
//
// The picture survives a lost GL context: its pixels are read back into
// memory when the app goes to the background ("event_come_to_background" or
// saveForContextLoss()), and after the loss the canvas is always rebuilt
// from that copy, never trusted to have survived (a new context hands out
// the same names). A canvas drawn into since its last copy, lost without
// warning, comes back from the older copy, or cleared when it has none,
// with a log line either way. With the director's idle backup on, a changed
// canvas saves a new copy once it has not been drawn into for that many
// frames.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/renderer/RenderTarget.h"
#include "engine/scene/Node.h"

namespace eng {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Refused (null, with a log line) for a zero size or one larger than the
    // GL texture limit.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    // Draws the world rectangle from (left, bottom) to (right, top) over the
    // whole canvas instead: a canvas of the screen's pixel size then holds
    // what the screen shows, pixel for pixel.
    void beginWithView(float left, float bottom, float right, float top);
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears to a colour at once (queues a clear into the canvas and renders).
    void clear(float r, float g, float b, float a);
    // Fills the canvas with a picture drawn over all of it, replacing what
    // it holds (one draw on the GPU, no pixels through the CPU), the first
    // time the canvas is drawn, drawn into or read back; a clear first
    // drops it. So a canvas made ready with a picture costs nothing until
    // it is needed, and its picture may still be decoding until then.
    void fillWithPictureWhenUsed(Texture2D* picture);
    bool hasPendingFill() const { return m_pFill != nullptr; }

    Sprite* getSprite() const { return m_pSprite; }
    Texture2D* getTexture() const;
    int getPixelWidth() const { return m_width; }
    int getPixelHeight() const { return m_height; }
    // The framebuffer it draws into (built unless the canvas was refused or
    // could not be rebuilt after a lost context).
    const RenderTarget& getRenderTarget() const { return m_target; }

    // Reads the pixels back (renders queued commands first). Row 0 is the top
    // row. The pixels are as the canvas holds them: drawn with premultiplied
    // blending they are premultiplied. The caller owns the returned image
    // (release it).
    Image* newImage();

    void visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) override;
    using Node::visit;

    bool initWithSize(int width, int height);

    // Reads the pixels into memory unless the copy is current already.
    void saveForContextLoss();
    // Whether the kept copy holds everything drawn so far.
    bool isSaved() const { return m_savedSerial == m_changeSerial; }

    // Every live canvas (ContextLoss.h): save all; rebuild those made before
    // the current context (returns how many); save those changed and not
    // drawn into for idleFrames frames, counted by the director's frames.
    static void saveAllForContextLoss();
    static int restoreAllAfterContextLoss();
    static void backUpIdleCanvases(unsigned long frame, int idleFrames);
    // Queues the pending picture fill of every canvas shown in the running
    // scene (running, and visible up to its root), so that the director's
    // frame draws fills before the screen's pass rather than in its middle.
    static void applyPendingFillsOfShownCanvases();

protected:
    RenderTexture();
    void onBackground(Ref*);
    void restoreAfterContextLoss();
    // Renders queued commands, then reads the canvas bottom row first.
    std::vector<uint8_t> readPixels();
    // Queues the pending picture fill into the canvas (see fillWithPictureWhenUsed).
    void applyPendingFill();

    RenderTarget m_target;  // its colour texture is the sprite's Texture2D
    int m_width = 0, m_height = 0;
    Sprite* m_pSprite = nullptr;
    // Drawing counts up m_changeSerial; the copy records the count it holds.
    unsigned long m_changeSerial = 0, m_savedSerial = 0;
    unsigned long m_lastChangeFrame = 0;
    std::vector<uint8_t> m_savedPixels;  // bottom row first, as GL reads
    Texture2D* m_pFill = nullptr;         // retained until drawn in
};

}  // namespace eng
