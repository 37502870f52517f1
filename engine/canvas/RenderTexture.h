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
// The picture survives a lost GL context, also one lost without warning. The
// canvas keeps a copy of its pixels in memory and brings it up to date
// after every change, reading back only the box that changed
// (keepCopiesCurrent, at the end of each frame): drawing queued by
// begin()/end() at the end of that frame; a stroke its owner can draw
// again (beginIn with redrawable, a painting stroke) once no finger is on
// the screen, so a stroke costs one read-back at its end and none while it
// is drawn; a clear at once, without reading anything. Going to the
// background ("event_come_to_background" or saveForContextLoss()) copies
// whatever is left. After a loss the canvas is always rebuilt from the copy,
// never trusted to have survived (a new context hands out the same names),
// and its owner draws again what it drew since (setRedraw). Drawing that is
// neither copied nor redrawn comes back from the older copy, or cleared
// when there is none, with a log line either way.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/LiveSet.h"
#include "engine/math/Color.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/RenderTarget.h"
#include "engine/scene/Node.h"

namespace eng {

class Image;
class Sprite;
class Texture2D;
class UnsavedCanvases;

class RenderTexture : public Node {
public:
    // Refused (null, with a log line) for a zero size or one larger than the
    // GL texture limit.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    // Like begin(), promising to change no pixel outside the box (canvas
    // pixels from the bottom-left, clipped to the canvas); the copy then
    // reads back only that box. Redrawable: the owner keeps what it draws
    // and draws it again after a loss (setRedraw), so the copy may wait for
    // the end of the stroke.
    void beginIn(int x, int y, int width, int height, bool redrawable);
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

    // Brings the copy up to date (reads back the box changed since) unless
    // it is current already.
    void saveForContextLoss();
    // Whether the kept copy holds everything drawn so far.
    bool isSaved() const { return m_savedSerial == m_changeSerial; }
    // The box that changed since the copy (canvas pixels from the
    // bottom-left; width 0 when the copy is current).
    void getUnsavedBox(int& x, int& y, int& width, int& height) const;
    // Called after a loss once the canvas is back from its copy, while it
    // lacks what was drawn redrawable since: the owner draws that again.
    // Null: nothing is drawn again (the default).
    void setRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }

    // Every live canvas (ContextLoss.h): save all; rebuild those made before
    // the current context (returns how many).
    static void saveAllForContextLoss();
    static int restoreAllAfterContextLoss();
    // Those two as the hook the engine context adds to its list.
    static ContextLossHook contextLossHook();
    // The director's end of frame, after rendering: every changed canvas of
    // the current context
    // copies its changed box, except one changed only redrawably while a
    // finger is on the screen (fingersDown), unless its oldest change not
    // copied is maxAge frames old (0: no bound). frame counts the frames.
    static void keepCopiesCurrent(bool fingersDown, unsigned long frame, int maxAge);
    // Queues the pending picture fill of every canvas shown in the running
    // scene (running, and visible up to its root), so that the director's
    // frame draws fills before the screen's pass rather than in its middle.
    static void applyPendingFillsOfShownCanvases();
    // Whether a canvas of the current context holds a change its copy does not have yet (the
    // director then draws frames until the copies are made).
    static bool hasUncopiedChanges();

protected:
    RenderTexture();
    void onBackground(Ref*);
    void restoreAfterContextLoss();
    // Renders queued commands, then reads the canvas bottom row first.
    std::vector<uint8_t> readPixels();
    // Queues the pending picture fill into the canvas (see fillWithPictureWhenUsed).
    void applyPendingFill();
    // Notes a change of the box (already clipped) that the copy lacks.
    void noteChange(int x0, int y0, int x1, int y1, bool redrawable);
    // The copy holds everything drawn so far.
    void markSaved();

    LiveSet<RenderTexture>::Member m_live;  // in the context's set of canvases
    RenderTarget m_target;  // its colour texture is the sprite's Texture2D
    int m_width = 0, m_height = 0;
    Sprite* m_pSprite = nullptr;
    // Drawing counts up m_changeSerial; the copy records the count it holds.
    unsigned long m_changeSerial = 0, m_savedSerial = 0;
    // The changed box the copy lacks: x0 <= x < x1, y0 <= y < y1.
    int m_dirtyX0 = 0, m_dirtyY0 = 0, m_dirtyX1 = 0, m_dirtyY1 = 0;
    // Whether some change the copy lacks cannot be drawn again by the owner.
    bool m_unsavedFixed = false;
    unsigned long m_firstUnsavedFrame = 0;
    // The list of the context it was changed in while its copy lacks the
    // change; weak: the list clears it when it ends first.
    friend class UnsavedCanvases;
    UnsavedCanvases* m_pUnsavedList = nullptr;
    // The whole canvas, bottom row first as GL reads; empty while the
    // canvas has never been changed (it is transparent then).
    std::vector<uint8_t> m_savedPixels;
    Texture2D* m_pFill = nullptr;         // retained until drawn in
    std::function<void()> m_redraw;
};

}  // namespace eng
