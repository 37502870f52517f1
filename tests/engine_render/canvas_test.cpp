// Render-to-texture canvases: orientation, refusal of bad sizes, clearing,
// same-frame readback and surviving the background.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "RenderHelpers.h"
#include "engine/app/EngineContext.h"
#include "engine/core/NotificationCenter.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using rendertest::drawInto;
using rendertest::solidTexture;
using testsupport::EngineFixture;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kClear(0, 0, 0, 0);

Color4B imagePixel(Image* img, int x, int row) {
    const uint8_t* p = img->getData() + (size_t(row) * img->getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace

class CanvasTest : public EngineFixture {};

TEST_F(CanvasTest, PixelDrawnAtBottomLeftReadsBackInLastRow) {
    RenderTexture* canvas = RenderTexture::create(8, 6);
    ASSERT_NE(canvas, nullptr);
    Sprite* dot = Sprite::createWithTexture(solidTexture(1, 1, kWhite));
    dot->setPosition(0.5f, 0.5f);  // canvas pixel (0, 0): one unit is one pixel, origin bottom-left
    drawInto(canvas, dot);

    EXPECT_EQ(canvasPixel(canvas, 0, 0), kWhite);
    EXPECT_EQ(canvasPixel(canvas, 0, 5), kClear);

    Image* image = canvas->newImage();  // no frame stepped: readable at once
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 8);
    ASSERT_EQ(image->getHeight(), 6);
    EXPECT_EQ(imagePixel(image, 0, 5), kWhite) << "bottom-left pixel must be in the last row";
    EXPECT_EQ(imagePixel(image, 0, 0), kClear);
    EXPECT_EQ(imagePixel(image, 7, 5), kClear);
    image->release();
}

TEST_F(CanvasTest, CanvasSpriteShowsThePictureTheRightWayUp) {
    // Paint the top half red and the bottom half blue, then show the canvas
    // through its own sprite in a second canvas.
    RenderTexture* source = RenderTexture::create(4, 4);
    ASSERT_NE(source, nullptr);
    Sprite* top = Sprite::createWithTexture(solidTexture(4, 2, kRed));
    top->setPosition(2, 3);
    Sprite* bottom = Sprite::createWithTexture(solidTexture(4, 2, kBlue));
    bottom->setPosition(2, 1);
    source->begin();
    top->visit(rendertest::renderer());
    bottom->visit(rendertest::renderer());
    source->end();
    rendertest::renderer()->render();
    source->getTexture()->setAliasTexParameters();

    RenderTexture* shown = RenderTexture::create(4, 4);
    ASSERT_NE(shown, nullptr);
    source->setPosition(2, 2);  // the picture is centred on the canvas node
    drawInto(shown, source);
    EXPECT_EQ(canvasPixel(shown, 1, 3), kRed);
    EXPECT_EQ(canvasPixel(shown, 1, 0), kBlue);

    Image* image = shown->newImage();
    EXPECT_EQ(imagePixel(image, 1, 0), kRed) << "row 0 of the image is the top";
    EXPECT_EQ(imagePixel(image, 1, 3), kBlue);
    image->release();
}

TEST_F(CanvasTest, RefusesZeroAndOversizedCanvases) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    struct Case { int w, h; } cases[] = {{0, 10}, {10, 0}, {-4, 4}, {limit + 1, 1}, {1, limit + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(RenderTexture::create(c.w, c.h), nullptr);
        EXPECT_TRUE(logContains("RenderTexture: refused canvas size " + std::to_string(c.w) + "x" +
                                std::to_string(c.h)));
    }
}

TEST_F(CanvasTest, ClearAndBeginWithClearReplaceEveryPixel) {
    RenderTexture* canvas = RenderTexture::create(5, 5);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvasPixel(canvas, 2, 2), kClear) << "a new canvas is transparent";
    canvas->clear(0, 1, 0, 1);
    EXPECT_EQ(canvasPixel(canvas, 4, 4), Color4B(0, 255, 0, 255));

    canvas->beginWithClear(0, 0, 1, 1);
    canvas->end();
    rendertest::renderer()->render();
    EXPECT_EQ(canvasPixel(canvas, 0, 0), kBlue);
    EXPECT_EQ(canvasPixel(canvas, 4, 4), kBlue);
}

TEST_F(CanvasTest, CanvasPassInTheMiddleOfAFrameKeepsOrder) {
    // Screen sprite, canvas pass, screen sprite, all queued before one
    // render(): each lands on its own target.
    RenderTexture* canvas = RenderTexture::create(4, 4);
    ASSERT_NE(canvas, nullptr);
    Renderer* r = rendertest::renderer();
    const GLuint screen = Director::getInstance()->getOpenGLView()->getDefaultFramebuffer();
    r->setDefaultTarget(screen, 0, 0, 640, 960, Mat4::orthographic(0, 640, 0, 960));
    r->addClear(Color4F(0, 0, 0, 1));

    Sprite* left = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    left->setPosition(20, 20);
    Sprite* inCanvas = Sprite::createWithTexture(solidTexture(4, 4, kBlue));
    inCanvas->setPosition(2, 2);
    Sprite* right = Sprite::createWithTexture(solidTexture(10, 10, kWhite));
    right->setPosition(60, 20);

    left->visit(r);
    canvas->beginWithClear(0, 0, 0, 0);
    inCanvas->visit(r);
    canvas->end();
    right->visit(r);
    r->render();

    EXPECT_EQ(rendertest::readPixel(screen, 20, 20), kRed);
    EXPECT_EQ(rendertest::readPixel(screen, 60, 20), kWhite);
    EXPECT_EQ(rendertest::readPixel(screen, 2, 2), Color4B(0, 0, 0, 255)) << "canvas pass leaked to the screen";
    EXPECT_EQ(canvasPixel(canvas, 1, 1), kBlue);
}

TEST_F(CanvasTest, KeepsPixelsWhenTheContextIsLostInTheBackground) {
    RenderTexture* canvas = RenderTexture::create(6, 6);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(1, 0, 0, 1);

    // Going to the background saves the pixels; the context is then lost
    // for real and the host signals the new one.
    NotificationCenter::getInstance()->postNotification(kEventComeToBackground);
    auto* view = dynamic_cast<headless::HeadlessGLView*>(Director::getInstance()->getOpenGLView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->loseContext());
    recoverFromContextLoss();
    NotificationCenter::getInstance()->postNotification(kEventComeToForeground);

    ASSERT_TRUE(canvas->getRenderTarget().isBuilt());
    EXPECT_TRUE(glIsTexture(canvas->getTexture()->getName()));
    EXPECT_EQ(canvasPixel(canvas, 0, 0), kRed);
    EXPECT_EQ(canvasPixel(canvas, 5, 5), kRed);
    // Still drawable after the restore.
    canvas->clear(0, 0, 1, 1);
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kBlue);
}

TEST_F(CanvasTest, BackgroundRoundTripWithoutLossLeavesPixelsAlone) {
    RenderTexture* canvas = RenderTexture::create(3, 3);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(0, 0, 1, 1);
    const GLuint name = canvas->getTexture()->getName();
    NotificationCenter::getInstance()->postNotification(kEventComeToBackground);
    NotificationCenter::getInstance()->postNotification(kEventComeToForeground);
    EXPECT_EQ(canvas->getTexture()->getName(), name);
    EXPECT_EQ(canvasPixel(canvas, 1, 1), kBlue);
}

TEST_F(CanvasTest, DrawsASubtreeWithItsOwnTransforms) {
    // A 2x2 sprite inside a parent scaled by 2 and moved: the sprite covers
    // canvas pixels 4..7 on both axes. Drawing the child alone keeps the
    // parent's transform too.
    RenderTexture* canvas = RenderTexture::create(12, 12);
    ASSERT_NE(canvas, nullptr);
    Node* parent = Node::create();
    parent->setPosition(6, 6);
    parent->setScale(2.f);
    Sprite* child = Sprite::createWithTexture(solidTexture(2, 2, kRed));
    parent->addChild(child);
    drawInto(canvas, parent);
    EXPECT_EQ(canvasPixel(canvas, 4, 4), kRed);
    EXPECT_EQ(canvasPixel(canvas, 7, 7), kRed);
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kClear);
    EXPECT_EQ(canvasPixel(canvas, 8, 8), kClear);

    canvas->clear(0, 0, 0, 0);
    child->setPosition(2, 0);  // two child units = four canvas pixels to the right
    drawInto(canvas, child);
    EXPECT_EQ(canvasPixel(canvas, 8, 4), kRed);
    EXPECT_EQ(canvasPixel(canvas, 4, 4), kClear);
}

// A canvas filled with a picture when first used: whichever use comes first
// (shown, drawn into, read back) finds the picture in it, top row on top,
// with its soft alpha replacing what the canvas held; a clear drops it.
TEST_F(CanvasTest, APictureFillArrivesBeforeWhateverUsesTheCanvasFirst) {
    // Top half soft red, bottom half opaque blue, on a 6 x 4 picture.
    std::vector<uint8_t> px = rendertest::solid(6, 4, Color4B(0, 0, 255, 255));
    for (size_t i = 0; i < 6 * 2 * 4; i += 4) {
        px[i] = 255;
        px[i + 2] = 0;
        px[i + 3] = 128;
    }
    Image* image = new Image();
    image->initWithRawData(px.data(), 6, 4);
    Texture2D* picture = new Texture2D();
    ASSERT_TRUE(picture->initWithImage(image));
    image->release();
    const Color4B softRed(128, 0, 0, 128), blue(0, 0, 255, 255);

    struct Case {
        const char* use;
        std::function<void(RenderTexture*)> first;
        bool filled;
    };
    const Case cases[] = {
        {"shown", [](RenderTexture* c) { c->visit(rendertest::renderer()); rendertest::renderer()->render(); }, true},
        {"drawn into",
         [](RenderTexture* c) {
             Sprite* dot = Sprite::createWithTexture(solidTexture(1, 1, kWhite));
             dot->setPosition(5.5f, 0.5f);
             drawInto(c, dot);
         },
         true},
        {"read back", [](RenderTexture* c) { c->newImage()->release(); }, true},
        {"cleared", [](RenderTexture* c) { c->clear(0, 0, 0, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        RenderTexture* canvas = RenderTexture::create(6, 4);
        ASSERT_NE(canvas, nullptr);
        canvas->clear(0, 1, 0, 1);  // replaced, not blended over
        canvas->fillWithPictureWhenUsed(picture);
        EXPECT_TRUE(canvas->hasPendingFill());
        EXPECT_FALSE(canvas->getTexture()->isKnownClear());
        c.first(canvas);
        EXPECT_FALSE(canvas->hasPendingFill());
        // Canvas rows run bottom up: row 3 is the picture's top.
        EXPECT_EQ(canvasPixel(canvas, 0, 3), c.filled ? softRed : kClear);
        EXPECT_EQ(canvasPixel(canvas, 2, 0), c.filled ? blue : kClear);
    }
    // What was drawn into it lands over the fill, not under it.
    RenderTexture* canvas = RenderTexture::create(6, 4);
    canvas->fillWithPictureWhenUsed(picture);
    Sprite* dot = Sprite::createWithTexture(solidTexture(1, 1, kWhite));
    dot->setPosition(5.5f, 0.5f);
    drawInto(canvas, dot);
    EXPECT_EQ(canvasPixel(canvas, 5, 0), kWhite);
    EXPECT_EQ(canvasPixel(canvas, 4, 0), blue);
    picture->release();
}

namespace {

// Reads one pixel of a canvas from inside the screen's pass: queued where
// the node is visited, it tells what the canvas held at that point.
class CanvasProbe : public Node {
public:
    static CanvasProbe* create() { return createAutoreleased<CanvasProbe>(); }
    RenderTexture* canvas = nullptr;
    std::vector<Color4B> seen;
    void draw(Renderer* renderer, const AffineTransform&, const VisitState&) override {
        renderer->addCustom([this] {
            const std::vector<uint8_t> px = canvas->getRenderTarget().readPixels(1, 1, 1, 1);
            seen.push_back(px.size() == 4 ? Color4B(px[0], px[1], px[2], px[3]) : Color4B());
        });
    }
};

}  // namespace

// Canvas work first: a stroke queued during input and the picture fill of a
// canvas shown in the scene have both reached their canvases before the
// screen's pass begins, so the first thing the pass draws (here a probe
// placed under the canvases) already finds them there, and the screen shows
// them in that same frame.
TEST_F(CanvasTest, CanvasWorkOfAFrameIsDoneBeforeTheScreensPass) {
    Scene* scene = Scene::create();
    CanvasProbe* strokeProbe = CanvasProbe::create();
    CanvasProbe* fillProbe = CanvasProbe::create();
    RenderTexture* stroked = RenderTexture::create(4, 4);
    RenderTexture* filled = RenderTexture::create(4, 4);
    ASSERT_TRUE(stroked && filled);
    strokeProbe->canvas = stroked;
    fillProbe->canvas = filled;
    scene->addChild(strokeProbe);
    scene->addChild(fillProbe);
    stroked->setPosition(100, 100);
    filled->setPosition(200, 100);
    scene->addChild(stroked);
    scene->addChild(filled);
    runScene(scene);
    stepFrames(1);

    // The input of the next frame paints (queued, not rendered), and a
    // picture waits to fill the other canvas.
    Sprite* stroke = Sprite::createWithTexture(solidTexture(4, 4, kRed));
    stroke->setAnchorPoint(Vec2(0, 0));
    stroked->begin();
    stroke->visit(rendertest::renderer());
    stroked->end();
    filled->fillWithPictureWhenUsed(solidTexture(4, 4, kBlue));
    strokeProbe->seen.clear();
    fillProbe->seen.clear();
    stepFrames(1);
    ASSERT_EQ(strokeProbe->seen.size(), 1u);
    ASSERT_EQ(fillProbe->seen.size(), 1u);
    EXPECT_EQ(strokeProbe->seen[0], kRed) << "the stroke was drawn before the pass";
    EXPECT_EQ(fillProbe->seen[0], kBlue) << "the fill was drawn before the pass";
    EXPECT_EQ(screenPixel(100, 100), kRed);
    EXPECT_EQ(screenPixel(200, 100), kBlue);

    // A fill of a canvas that is not shown waits for its first use.
    filled->setVisible(false);
    filled->fillWithPictureWhenUsed(solidTexture(4, 4, kWhite));
    stepFrames(1);
    EXPECT_TRUE(filled->hasPendingFill());
}

// Each engine context keeps its own list of canvases waiting for their
// copy: while another context is current, a canvas of this one is neither
// counted as waiting nor copied by that context's end of frame; back in its
// own context it is.
TEST_F(CanvasTest, CanvasesWaitingForTheirCopyBelongToTheirOwnContext) {
    auto paint = [](RenderTexture* canvas) {
        Sprite* dot = Sprite::createWithTexture(solidTexture(1, 1, kRed));
        dot->setPosition(0.5f, 0.5f);
        drawInto(canvas, dot);
    };
    auto unsavedWidth = [](RenderTexture* canvas) {
        int x, y, w, h;
        canvas->getUnsavedBox(x, y, w, h);
        return w;
    };
    RenderTexture* kept = RenderTexture::create(4, 4);
    ASSERT_NE(kept, nullptr);
    kept->retain();
    paint(kept);
    ASSERT_TRUE(RenderTexture::hasUncopiedChanges());

    {
        std::unique_ptr<EngineContext> other = EngineContext::create();
        ASSERT_TRUE(other && other->isCurrent());
        EXPECT_FALSE(RenderTexture::hasUncopiedChanges()) << "the other context has changed no canvas";
        RenderTexture::keepCopiesCurrent(false, 0, 0);
        EXPECT_GT(unsavedWidth(kept), 0) << "not copied by another context's frame";
    }
    ASSERT_TRUE(context()->isCurrent());
    EXPECT_TRUE(RenderTexture::hasUncopiedChanges()) << "back in its own context, the canvas still waits";
    RenderTexture::keepCopiesCurrent(false, 0, 0);
    EXPECT_EQ(unsavedWidth(kept), 0) << "copied by its own context's frame";
    EXPECT_FALSE(RenderTexture::hasUncopiedChanges());
    EXPECT_EQ(canvasPixel(kept, 0, 0), kRed);
    kept->release();
}
