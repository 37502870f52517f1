// A lost GL context, for real on Mesa: the headless view replaces its EGL
// context (both orders a platform uses), the engine rebuilds, and every kind
// of drawn thing shows exactly the pixels it showed before. The new context
// may hand out the old names first; objects planted in them with foreign
// content must never show.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RenderHelpers.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/hosts/headless/HeadlessGLView.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/ContextLoss.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Text.h"

using namespace eng;
using headless::ContextSwap;
using rendertest::solidTexture;

namespace {

// Side of the square view in pixels. startEngine gets it for both sides and frame() divides by it
// to turn a pixel index into x and y, so the two must stay the same number.
constexpr int kFrame = 160;
const Color4B kGreen(0, 255, 0, 255);

// Adds a second sampler and a vec4 to what a plain sprite needs. GL sets uniforms to zero when a
// program is linked, so a rebuild that forgot to send u_tint or u_stripes again would change the
// pixels.
const char* const kTintFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_stripes;
uniform vec4 u_tint;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_tint + texture2D(u_stripes, v_texCoord) * 0.5;
}
)";

// A canvas with two painted squares, shown through its sprite.
RenderTexture* paintedCanvas() {
    // The caller gets the canvas without a reference of its own: tests that hold it outside a
    // scene call retain and release.
    RenderTexture* canvas = RenderTexture::create(64, 48);
    if (!canvas) return nullptr;
    // The two squares lie apart, the first opaque and the second with alpha 160, so both solid and
    // blended paint have to survive. The point (15,15), which later tests read, falls inside the
    // first.
    Sprite* a = Sprite::createWithTexture(solidTexture(20, 20, Color4B(200, 40, 90, 255)));
    a->setPosition(15, 15);
    Sprite* b = Sprite::createWithTexture(solidTexture(16, 10, Color4B(30, 120, 250, 160)));
    b->setPosition(45, 35);
    rendertest::drawInto(canvas, a);
    rendertest::drawInto(canvas, b);
    canvas->setPosition(kFrame / 2.f, kFrame / 2.f);
    return canvas;
}

// The defaults describe a frame that could not be read: no bytes and lit at 0, which runTable's
// check of the first frame turns into a failure.
struct Frame {
    std::vector<uint8_t> px;
    int lit = 0;  // pixels that are not the black clear colour
    int sampleX = -1, sampleY = -1;  // the first lit pixel (top row first)
    Color4B sample;
    uint32_t sum = 2166136261u;  // FNV-1a of every byte
};

// build returns a node that has no parent yet, or null when something it needs is missing;
// runTable asserts on null and adds the node to the scene itself.
struct DrawCase {
    const char* name;
    std::function<Node*()> build;
    // Built again after the loss instead of kept (objects made afterwards).
    bool rebuildAfterLoss = false;
};

std::string describe(const Frame& f) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d lit px, first (%d,%d)=(%d,%d,%d,%d), sum %08x", f.lit, f.sampleX, f.sampleY,
                  f.sample.r, f.sample.g, f.sample.b, f.sample.a, unsigned(f.sum));
    return buf;
}

}  // namespace

class ContextLossTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startEngine(kFrame, kFrame);
        FileUtils::getInstance()->addSearchPath(SALON_TEST_DATA_DIR);
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/rig.ExportJson"));
    }
    void TearDown() override {
        ArmatureDataManager::getInstance()->removeAll();
        Director::getInstance()->setCanvasCopyMaxAge(0);
        EngineFixture::TearDown();
    }

    // Looked up on each call, not stored. Callers use the result without a check, so the fixture
    // depends on the running view being the headless one.
    headless::HeadlessGLView* view() const {
        return dynamic_cast<headless::HeadlessGLView*>(Director::getInstance()->getOpenGLView());
    }

    // One frame with time standing still (particles and animations keep
    // their state), read back.
    Frame frame() {
        Director::getInstance()->stepFrames(1, 0.f);
        Frame f;
        // The image belongs to the caller, hence the release once its bytes are copied. Without an
        // image the empty Frame goes back.
        Image* image = view()->newFrameImage();
        if (!image) return f;
        f.px.assign(image->getData(), image->getData() + image->getDataLen());
        image->release();
        for (size_t i = 0; i < f.px.size(); i += 4) {
            // One FNV-1a step for each byte: xor, then multiply, with the unsigned product
            // wrapping at 32 bits. The result depends on byte order, so pixels that merely changed
            // places alter the sum too.
            for (int k = 0; k < 4; ++k) f.sum = (f.sum ^ f.px[i + k]) * 16777619u;
            // Alpha is left out of this test, so a black pixel counts as unlit whatever its alpha.
            // The sum above has already taken it in.
            if (!f.px[i] && !f.px[i + 1] && !f.px[i + 2]) continue;
            if (f.lit++ == 0) {
                // i counts bytes, four to a pixel: i = 51520 is pixel 12880, which is column 80 of
                // row 80 in a frame 160 wide.
                f.sampleX = int(i / 4) % kFrame;
                f.sampleY = int(i / 4) / kFrame;
                f.sample = Color4B(f.px[i], f.px[i + 1], f.px[i + 2], f.px[i + 3]);
            }
        }
        return f;
    }

    // What another user of the new context might have made: the first
    // texture, framebuffer, buffer and program names, all showing green.
    void plantForeignObjects() {
        std::vector<uint8_t> green = rendertest::solid(64, 64, kGreen);
        // Nothing made here is deleted, so the names stay taken while the engine rebuilds. An old
        // name the engine still used would then reach a green object instead of an unused one.
        for (int i = 0; i < 24; ++i) {
            GLuint tex = 0, fbo = 0, buf = 0;
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
            // The default minifying filter wants mipmaps. With level 0 alone the texture would be
            // incomplete and sample as black, and a wrongly used name would not show up as green.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glGenFramebuffers(1, &fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
            glGenBuffers(1, &buf);
            glBindBuffer(GL_ARRAY_BUFFER, buf);
            // Read as floats, these bytes give about 3.4e38 for each value, so vertices taken from
            // a planted buffer would land nowhere near the right place.
            std::vector<uint8_t> junk(4096, 0x7f);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(junk.size()), junk.data(), GL_STATIC_DRAW);
        }
        // Shaders and programs share one set of names in GL, so each round uses up three: two
        // shaders and the program linked from them.
        for (int i = 0; i < 8; ++i) {
            const char* vs = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
            const char* fs = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }";
            GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
            glShaderSource(v, 1, &vs, nullptr);
            glCompileShader(v);
            glShaderSource(f, 1, &fs, nullptr);
            glCompileShader(f);
            GLuint p = glCreateProgram();
            glAttachShader(p, v);
            glAttachShader(p, f);
            glLinkProgram(p);
        }
        // The framebuffer and array buffer bindings go back to 0. The last planted texture stays
        // bound when recovery starts.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    // Saves (unless lost without warning), loses the context, optionally
    // fills the new one's first names with foreign objects, recovers.
    void loseContext(ContextSwap order, bool foreignNames, bool saved = true) {
        // Saving has to come before the swap, while the old context can still be read. Planting
        // has to come after the swap and before recovery, or the engine would take the first free
        // names itself.
        if (saved) saveForContextLoss();
        // A failed assertion here leaves this helper but not the test that called it; the test is
        // marked failed and runs on.
        ASSERT_TRUE(view()->loseContext(order));
        if (foreignNames) plantForeignObjects();
        recoverFromContextLoss();
    }

    std::vector<DrawCase> cases() {
        return {
            {"picture sprite",
             [] {
                 Sprite* s = Sprite::create("plist/star.png");
                 if (s) s->setPosition(kFrame / 2.f, kFrame / 2.f);
                 return s;
             }},
            {"program with uniforms",
             [] {
                 GLProgram* p = GLProgram::createWithByteArrays(kPositionTextureColorVert, kTintFrag);
                 // The cast gives this return the same type as the others. A lambda without a
                 // declared return type must deduce one type from all its returns, which is also
                 // why other cases return their null pointer variable and not nullptr.
                 if (!p) return static_cast<Sprite*>(nullptr);
                 GLProgramCache::getInstance()->addGLProgram(p, "test.tint");
                 std::vector<uint8_t> stripes(32 * 32 * 4);
                 for (int y = 0; y < 32; ++y)
                     for (int x = 0; x < 32; ++x) {
                         uint8_t* q = &stripes[(size_t(y) * 32 + x) * 4];
                         // Red climbs with x and green switches every four rows, so a shifted or
                         // flipped texture differs. At x = 3, y = 5 the texel is (24, 200, 60,
                         // 255).
                         q[0] = uint8_t(x * 8);
                         q[1] = uint8_t((y / 4) % 2 ? 200 : 0);
                         q[2] = 60;
                         q[3] = 255;
                     }
                 auto* t = new Texture2D();  // from memory: restored from its copy
                 t->initWithData(stripes.data(), 32, 32);
                 t->setAliasTexParameters();
                 t->autorelease();
                 p->setUniformTexture("u_stripes", t);
                 // Three different factors, so a lost or mixed-up vector shows: a white texel
                 // becomes (0.25, 0.5, 1) before the stripes are added.
                 p->setUniformVec4("u_tint", 0.25f, 0.5f, 1.f, 1.f);
                 Sprite* s = Sprite::create("plist/petal.png");
                 if (!s) return s;
                 s->setGLProgram(p);
                 s->setScale(2.f);
                 s->setPosition(kFrame / 2.f, kFrame / 2.f);
                 return s;
             }},
            {"text label",
             [] {
                 ui::Text* t = ui::Text::create("Salon 42", "", 30);
                 if (t) {
                     t->setTextColor(Color3B(250, 200, 40));
                     t->setPosition(Vec2(kFrame / 2.f, kFrame / 2.f));
                 }
                 return t;
             }},
            {"particles",
             [] {
                 ParticleSystem* ps = ParticleSystem::create("plist/dryer.plist");
                 if (!ps) return ps;
                 ps->setPosition(kFrame / 2.f, kFrame / 2.f);
                 // Some particles on screen before time stands still.
                 ps->update(0.5f);
                 return ps;
             }},
            {"armature",
             [] {
                 Armature* rig = Armature::create("TestRig");
                 if (!rig) return rig;
                 rig->setPosition(kFrame / 2.f - 40, kFrame / 2.f);
                 rig->getAnimation()->play("wave");
                 // Moves the animation a tenth of a second into "wave". frame() steps by zero
                 // time, so the same pose is drawn before and after the loss.
                 rig->update(0.1f);
                 return rig;
             }},
            {"canvas with paint", [] { return paintedCanvas(); }},
            {"canvas made after the loss", [] { return paintedCanvas(); }, true},
        };
    }

    // Each case goes through a loss of its own, in one engine, so later cases also run in a
    // context that has been replaced several times. Differing pixels are reported and the table
    // goes on; a case that cannot be built, or draws nothing, ends it.
    void runTable(ContextSwap order, bool foreignNames) {
        for (const DrawCase& c : cases()) {
            SCOPED_TRACE(c.name);
            Scene* scene = Scene::create();
            Node* node = c.build();
            ASSERT_NE(node, nullptr);
            scene->addChild(node);
            runScene(scene);
            const Frame before = frame();
            // Two black frames would compare equal, so a case that draws nothing must fail here.
            ASSERT_GT(before.lit, 0) << "the case draws something";

            loseContext(order, foreignNames);
            if (c.rebuildAfterLoss) {
                // The kept node goes first so that just the new one is in the second frame.
                // Building happens after recovery, which makes the new canvas and its paint
                // entirely in the new context.
                node->removeFromParent();
                Node* again = c.build();
                ASSERT_NE(again, nullptr);
                scene->addChild(again);
            }
            const Frame after = frame();
            // Asked after the second frame, so an error left behind by the recovery or by drawing
            // with the rebuilt objects is noticed.
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            // differing counts bytes, while first holds the pixel of the first mismatch: byte
            // 25602 belongs to pixel 6400, reported as 0,40.
            size_t differing = 0, first = 0;
            for (size_t i = 0; i < before.px.size() && i < after.px.size(); ++i)
                if (before.px[i] != after.px[i] && differing++ == 0) first = i / 4;
            EXPECT_EQ(differing, 0u) << "first differing pixel " << first % kFrame << "," << first / kFrame
                                     << "; before: " << describe(before) << "; after: " << describe(after);
            std::printf("[context loss] %-28s %s: before %s; after %s; %s\n", c.name,
                        foreignNames ? "reused names" : (order == ContextSwap::kNewThenDestroyOld ? "new, old gone"
                                                                                                  : "old gone, new"),
                        describe(before).c_str(), describe(after).c_str(), differing ? "DIFFERENT" : "same");
        }
    }
};

TEST_F(ContextLossTest, EveryKindOfDrawingShowsTheSamePixelsAfterANewContextReplacesTheOld) {
    runTable(ContextSwap::kNewThenDestroyOld, false);
}

TEST_F(ContextLossTest, EveryKindOfDrawingShowsTheSamePixelsWhenTheOldContextDiesFirst) {
    runTable(ContextSwap::kDestroyOldThenNew, false);
}

// An engine object still holding an old name would now draw from something planted, and the
// comparison with the first frame would catch it.
TEST_F(ContextLossTest, ForeignObjectsUnderReusedNamesNeverShow) {
    runTable(ContextSwap::kNewThenDestroyOld, true);
}

TEST_F(ContextLossTest, CachesHandOutTheSameObjectsAliveInTheNewContext) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* picture = cache->addImage("plist/star.png");
    ASSERT_NE(picture, nullptr);
    GLProgram* standard = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionTextureColor);
    ASSERT_NE(standard, nullptr);
    // No foreign objects here: a planted texture or program could make glIsTexture or glIsProgram
    // answer true for a stale name.
    loseContext(ContextSwap::kNewThenDestroyOld, false);
    // The same pointer must come back, since sprites and other holders keep it across the loss.
    // The GL name inside it is free to change.
    EXPECT_EQ(cache->addImage("plist/star.png"), picture);
    EXPECT_TRUE(glIsTexture(picture->getName()));
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionTextureColor), standard);
    EXPECT_TRUE(glIsProgram(standard->getProgram()));
    // A location of -1 means the linked program has no such active uniform, so a program that is
    // alive but built from other sources fails here.
    EXPECT_GE(glGetUniformLocation(standard->getProgram(), "u_MVPMatrix"), 0) << "linked from our sources";
    EXPECT_TRUE(logContains("GL context lost: rebuilt"));
}

// A picture still decoding on a worker when the context goes is uploaded
// into the new one, with the same pixels as one loaded at once.
TEST_F(ContextLossTest, APictureStillDecodingWhenTheContextGoesArrivesInTheNewOne) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* pending = nullptr;
    {
        // Loads are put off while this guard lives. Its scope closes before the loss, so the later
        // steps run with normal loading.
        TextureCache::DeferredLoads deferred;
        pending = cache->addImage("plist/star.png");
    }
    ASSERT_NE(pending, nullptr);
    // Had the picture been uploaded already, the test would cover nothing but an ordinary restore.
    ASSERT_TRUE(pending->isPending());
    pending->retain();
    loseContext(ContextSwap::kNewThenDestroyOld, true);
    // The reference is decoded and uploaded by hand because the cache would hand back the pending
    // texture itself for this path.
    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageFile("plist/star.png"));
    Texture2D* atOnce = new Texture2D();
    ASSERT_TRUE(atOnce->initWithImage(image));
    image->release();
    auto drawn = [](Texture2D* texture) {
        // The canvas has the texture's own size and the sprite sits with its corner at the origin,
        // so texels map one to one to canvas pixels. The size of a pending texture is already
        // known from the picture's header.
        RenderTexture* canvas = RenderTexture::create(texture->getPixelsWide(), texture->getPixelsHigh());
        canvas->clear(0.f, 0.f, 0.f, 1.f);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Vec2(0, 0));
        rendertest::drawInto(canvas, sprite);
        Image* shot = canvas->newImage();
        std::vector<uint8_t> px(shot->getData(), shot->getData() + shot->getDataLen());
        shot->release();
        return px;
    };
    EXPECT_EQ(drawn(pending), drawn(atOnce));
    EXPECT_TRUE(glIsTexture(pending->getName()));
    atOnce->release();
    pending->release();
}

// Lost in the frame it was drawn in, before the frame's end copied it:
// the canvas comes back cleared with one log line, never with what the new
// context holds under its old names.
TEST_F(ContextLossTest, ADrawingLostBeforeItsFrameEndsComesBackClearedWithOneLogLine) {
    RenderTexture* canvas = paintedCanvas();
    ASSERT_NE(canvas, nullptr);
    canvas->retain();
    ASSERT_NE(canvasPixel(canvas, 15, 15), Color4B(0, 0, 0, 0));
    loseContext(ContextSwap::kNewThenDestroyOld, true, false);
    for (int y = 0; y < 48; y += 3)
        for (int x = 0; x < 64; x += 3) ASSERT_EQ(canvasPixel(canvas, x, y), Color4B(0, 0, 0, 0)) << x << "," << y;
    int lines = 0;
    for (const std::string& l : logLines()) lines += l.find("had no saved pixels") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Still a working canvas.
    rendertest::drawInto(canvas, Sprite::createWithTexture(solidTexture(4, 4, kGreen)));
    EXPECT_EQ(canvasPixel(canvas, 0, 0), kGreen);
    canvas->release();
}

namespace {
// Draws a solid square centred at (x, y) into the canvas, promising only
// its box; redrawable as a painting stroke is.
void stampSquare(RenderTexture* canvas, int x, int y, int side, const Color4B& colour, bool redrawable) {
    Sprite* s = Sprite::createWithTexture(solidTexture(side, side, colour));
    s->setPosition(float(x), float(y));
    canvas->beginIn(x - side / 2, y - side / 2, side, side, redrawable);
    s->visit(rendertest::renderer());
    canvas->end();
    rendertest::renderer()->render();
}

std::vector<uint8_t> canvasPixels(RenderTexture* canvas) {
    rendertest::renderer()->render();
    return canvas->getRenderTarget().readPixels();
}
}  // namespace

// A sudden loss (nothing saved by a pause) after the frame that made each
// kind of change: every change is in the copy by then, also with a finger
// on the screen, and the canvas comes back with exactly its pixels.
TEST_F(ContextLossTest, EveryChangeIsCopiedByTheEndOfItsFrameAndSurvivesASuddenLoss) {
    struct ChangeCase {
        const char* name;
        bool fingerDown;
        std::function<void(RenderTexture*)> change;
        int frames;  // frames run after the change
    };
    const Color4B kRed(200, 40, 90, 255);
    const ChangeCase cases[] = {
        {"drawn whole, a finger down", true, [](RenderTexture* c) { rendertest::drawInto(c, paintedCanvas()); }, 1},
        {"a box drawn, a finger down", true, [&](RenderTexture* c) { stampSquare(c, 20, 20, 8, kRed, false); }, 1},
        {"cleared to a colour, no frame", true, [](RenderTexture* c) { c->clear(0.2f, 0.4f, 0.6f, 1.f); }, 0},
        {"filled with a picture, a box erased", false,
         [&](RenderTexture* c) {
             c->fillWithPictureWhenUsed(solidTexture(8, 8, Color4B(10, 200, 30, 255)));
             Director::getInstance()->stepFrames(1, 0.f);  // shown: the fill is drawn in
             Sprite* hole = Sprite::createWithTexture(solidTexture(10, 6, kRed));
             hole->setBlendFunc(BlendFunc{GL_ZERO, GL_ZERO});
             hole->setPosition(30, 20);
             c->beginIn(25, 17, 10, 6, false);
             hole->visit(rendertest::renderer());
             c->end();
         },
         1},
        {"a stroke after the finger lifted", false, [&](RenderTexture* c) { stampSquare(c, 40, 30, 6, kRed, true); },
         1},
    };
    for (const ChangeCase& k : cases) {
        SCOPED_TRACE(k.name);
        const size_t logFrom = logLines().size();
        RenderTexture* canvas = RenderTexture::create(64, 48);
        ASSERT_NE(canvas, nullptr);
        canvas->setPosition(kFrame / 2.f, kFrame / 2.f);
        Scene* scene = Scene::create();
        scene->addChild(canvas);
        runScene(scene);
        stampSquare(canvas, 8, 8, 4, kGreen, false);  // an earlier change, copied
        stepFrames(1);
        if (k.fingerDown) view()->handleTouchBegin(0, 1.f, 1.f);
        k.change(canvas);
        Director::getInstance()->stepFrames(k.frames, 0.f);
        EXPECT_TRUE(canvas->isSaved());
        const std::vector<uint8_t> before = canvasPixels(canvas);
        loseContext(ContextSwap::kNewThenDestroyOld, true, false);
        EXPECT_TRUE(canvasPixels(canvas) == before) << "the same pixels after the loss";
        for (size_t i = logFrom; i < logLines().size(); ++i)
            EXPECT_EQ(logLines()[i].find("RenderTexture"), std::string::npos) << logLines()[i];
        if (k.fingerDown) view()->handleTouchEnd(0, 1.f, 1.f);
    }
}

// Only the box that changed is read back: a pixel put into the canvas
// behind the engine's back, outside the box, never reaches the copy.
TEST_F(ContextLossTest, OnlyTheChangedBoxIsReadBack) {
    RenderTexture* canvas = RenderTexture::create(64, 48);
    ASSERT_NE(canvas, nullptr);
    canvas->retain();
    stampSquare(canvas, 30, 20, 6, kGreen, false);
    int x = 0, y = 0, w = 0, h = 0;
    canvas->getUnsavedBox(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({27, 17, 6, 6}));
    const uint8_t planted[4] = {255, 0, 255, 255};
    glBindTexture(GL_TEXTURE_2D, canvas->getTexture()->getName());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 50, 40, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, planted);
    stepFrames(1);
    EXPECT_TRUE(canvas->isSaved());
    loseContext(ContextSwap::kNewThenDestroyOld, false, false);
    EXPECT_EQ(canvasPixel(canvas, 30, 20), kGreen) << "the box came back";
    EXPECT_EQ(canvasPixel(canvas, 50, 40), Color4B(0, 0, 0, 0)) << "outside the box nothing was read";
    canvas->release();
}

// A stroke its owner can draw again waits for the finger: no copy while
// it is held, one when the finger lifts. Lost while held, the canvas comes
// back from its copy and the owner draws the stroke again, once.
TEST_F(ContextLossTest, AHeldStrokeIsCopiedWhenTheFingerLiftsAndDrawnAgainWhenLostBefore) {
    RenderTexture* canvas = RenderTexture::create(64, 48);
    ASSERT_NE(canvas, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(canvas);
    runScene(scene);
    stampSquare(canvas, 10, 10, 6, kGreen, false);
    stepFrames(1);
    int redraws = 0;
    std::vector<std::pair<int, int>> stroke;
    canvas->setRedraw([&] {
        ++redraws;
        for (auto [sx, sy] : stroke) stampSquare(canvas, sx, sy, 6, Color4B(250, 200, 40, 255), true);
    });
    view()->handleTouchBegin(0, 1.f, 1.f);
    for (int i = 0; i < 4; ++i) {
        stroke.push_back({20 + 6 * i, 30});
        stampSquare(canvas, stroke.back().first, stroke.back().second, 6, Color4B(250, 200, 40, 255), true);
        stepFrames(1);
        EXPECT_FALSE(canvas->isSaved()) << "held: not copied at frame " << i;
    }
    const std::vector<uint8_t> before = canvasPixels(canvas);
    loseContext(ContextSwap::kNewThenDestroyOld, true, false);
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(canvasPixels(canvas) == before) << "the stroke drawn again over the copy";
    EXPECT_FALSE(logContains("later drawing was lost"));
    // A second loss a frame later: the stroke is still held, still redrawn.
    stepFrames(1);
    loseContext(ContextSwap::kDestroyOldThenNew, true, false);
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(canvasPixels(canvas) == before);

    view()->handleTouchEnd(0, 1.f, 1.f);
    stepFrames(1);
    EXPECT_TRUE(canvas->isSaved()) << "the finger lifted: copied";
    stroke.clear();
    loseContext(ContextSwap::kNewThenDestroyOld, true, false);
    EXPECT_EQ(redraws, 2) << "nothing left to draw again";
    EXPECT_TRUE(canvasPixels(canvas) == before);
    canvas->setRedraw(nullptr);
}

// The bound on staleness: a stroke held longer than the set frames is
// copied anyway; a change nobody can draw again never waits.
TEST_F(ContextLossTest, AStrokeHeldLongerThanTheBoundIsCopiedAnyway) {
    Director::getInstance()->setCanvasCopyMaxAge(3);
    RenderTexture* canvas = RenderTexture::create(64, 48);
    ASSERT_NE(canvas, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(canvas);
    runScene(scene);
    view()->handleTouchBegin(0, 1.f, 1.f);
    stampSquare(canvas, 20, 20, 6, kGreen, true);
    stepFrames(2);
    EXPECT_FALSE(canvas->isSaved());
    stepFrames(1);
    EXPECT_TRUE(canvas->isSaved()) << "three frames old";
    stampSquare(canvas, 40, 20, 6, kGreen, true);
    stampSquare(canvas, 50, 20, 6, kGreen, false);
    stepFrames(1);
    EXPECT_TRUE(canvas->isSaved()) << "a change that cannot be drawn again is copied at once";
    view()->handleTouchEnd(0, 1.f, 1.f);
}

// Modules above the renderer come back through hooks: by stage around the
// renderer's textures, in the order added within a stage, each counted in
// the log line under its own name.
namespace hooks {
// Hooks are plain function pointers with no argument for state, so what they record and what they
// draw has to live in globals.
std::vector<std::string> g_calls;
Texture2D* g_redrawn = nullptr;  // drawn anew by the before-textures hook

int redraw() {
    g_calls.push_back("redraw");
    // Null during the first loss, when the hook just records its call; the test sets it before the
    // second loss to compare the texture counts.
    if (g_redrawn) {
        const std::vector<uint8_t> px = rendertest::solid(2, 2, kGreen);
        g_redrawn->initWithData(px.data(), 2, 2);
    }
    return 1;
}
void saveCopy() { g_calls.push_back("save"); }
// The returned number is what the log line prints before the hook's name. The three hooks return
// 1, 2 and 3 so that their entries cannot be confused.
int fromCopy() { g_calls.push_back("from copy"); return 2; }
int other() { g_calls.push_back("other"); return 3; }

const ContextLossHook kRedraw{"redrawn things", ContextLossStage::kBeforeTextures, nullptr, &redraw};
const ContextLossHook kFromCopy{"copied things", ContextLossStage::kAfterTextures, &saveCopy, &fromCopy};
const ContextLossHook kOther{"other things", ContextLossStage::kAfterTextures, nullptr, &other};

// Added for one test only: the hooks outlive nothing they reach.
struct Added {
    Added() {
        g_calls.clear();
        // kFromCopy is added ahead of kRedraw, so stage and not order of adding must put the
        // redraw first. Adding it again at the end must change nothing.
        for (const ContextLossHook* h : {&kFromCopy, &kRedraw, &kOther, &kFromCopy}) addContextLossHook(*h);
    }
    ~Added() {
        // Runs even when an assertion ends the test early. The test may have taken kOther out
        // already, so removing a hook that is no longer there has to be harmless.
        for (const ContextLossHook* h : {&kFromCopy, &kRedraw, &kOther}) removeContextLossHook(*h);
        g_redrawn = nullptr;
    }
};
}  // namespace hooks

TEST_F(ContextLossTest, HooksRunByStageAroundTheTexturesAndAreCountedByName) {
    hooks::Added added;
    Texture2D* redrawn = solidTexture(2, 2, kGreen);
    ASSERT_NE(redrawn, nullptr);
    redrawn->retain();

    // Which line of the log a loss wrote, and how many textures it counted.
    auto lossLine = [this]() -> std::string {
        // Searched from the newest line back, because each loss in this test writes a line of its
        // own.
        for (auto it = logLines().rbegin(); it != logLines().rend(); ++it)
            if (it->find("GL context lost: rebuilt") != std::string::npos) return *it;
        return "";
    };
    auto texturesOf = [](const std::string& line) {
        int programs = -1, textures = -1;
        // Starts at "rebuilt" to skip whatever precedes it: "rebuilt 3 programs, 12 textures"
        // gives 12. If the text does not match, the result stays -1.
        std::sscanf(line.c_str() + line.find("rebuilt"), "rebuilt %d programs, %d textures", &programs, &textures);
        return textures;
    };

    // g_redrawn is still null here, so the retained texture is restored and counted with the rest.
    // That count is the baseline for the second loss.
    loseContext(ContextSwap::kNewThenDestroyOld, false);
    EXPECT_EQ(hooks::g_calls, (std::vector<std::string>{"save", "redraw", "from copy", "other"}))
        << "saved once although added twice; the redraw before the textures; the rest in the order added";
    const std::string line = lossLine();
    // The leading comma pins the whole number: ", 1 redrawn things" does not match an entry of 11.
    // The positions are then compared to prove the order within the line.
    const size_t textures = line.find(" textures"), redrawnAt = line.find(", 1 redrawn things"),
                 copied = line.find(", 2 copied things"), other = line.find(", 3 other things");
    ASSERT_NE(redrawnAt, std::string::npos) << line;
    ASSERT_NE(copied, std::string::npos) << line;
    ASSERT_NE(other, std::string::npos) << line;
    EXPECT_LT(textures, redrawnAt) << line;
    EXPECT_LT(redrawnAt, copied) << line;
    EXPECT_LT(copied, other) << line;
    const int texturesWithoutRedraw = texturesOf(line);

    // A texture the before-stage hook draws anew is current by the time the
    // textures come back, so it is neither uploaded again nor counted.
    hooks::g_redrawn = redrawn;
    loseContext(ContextSwap::kNewThenDestroyOld, false);
    EXPECT_EQ(texturesOf(lossLine()), texturesWithoutRedraw - 1) << lossLine();
    EXPECT_TRUE(glIsTexture(redrawn->getName()));
    redrawn->release();

    // Taken out again, a hook is no longer called.
    removeContextLossHook(hooks::kOther);
    // The list still holds the calls of the first two losses, so it is emptied before the last
    // one.
    hooks::g_calls.clear();
    loseContext(ContextSwap::kNewThenDestroyOld, false);
    EXPECT_EQ(hooks::g_calls, (std::vector<std::string>{"save", "redraw", "from copy"}));
}
