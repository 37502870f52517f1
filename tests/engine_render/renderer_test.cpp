// Renderer batching, shader programs and their uniform stores.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "RenderHelpers.h"
#include "engine/renderer/GLProgram.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;
using rendertest::renderer;
using rendertest::solidTexture;
using testsupport::EngineFixture;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// Fragment shader whose colour comes only from the uniform store.
const char* kUniformColorFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)";

// Samples a second texture handed over through the store.
const char* kOtherTextureFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_other;
uniform float u_mix;
void main() { gl_FragColor = mix(texture2D(u_texture, v_texCoord), texture2D(u_other, v_texCoord), u_mix); }
)";

// An 8 x 8 red sprite at (4, 4), drawn unblended by a program of its own
// that mixes in u_other by u_mix.
Sprite* mixingSprite(GLProgram** program) {
    *program = GLProgram::createWithByteArrays(kPositionTextureColorVert, kOtherTextureFrag);
    if (!*program) return nullptr;
    Sprite* s = Sprite::createWithTexture(solidTexture(8, 8, kRed));
    s->setPosition(4, 4);
    s->setGLProgram(*program);
    s->setBlendFunc(BlendFunc::DISABLE);
    return s;
}

unsigned int drawCallsFor(RenderTexture* canvas, const std::vector<Sprite*>& sprites) {
    canvas->begin();
    for (Sprite* s : sprites) s->visit(renderer());
    canvas->end();
    renderer()->resetStats();
    renderer()->render();
    return renderer()->getDrawCalls();
}

}  // namespace

class RendererTest : public EngineFixture {};

TEST_F(RendererTest, SpritesOfOneTextureGoOutInOneDrawCall) {
    RenderTexture* canvas = RenderTexture::create(64, 64);
    ASSERT_NE(canvas, nullptr);
    Texture2D* a = solidTexture(2, 2, kRed);
    Texture2D* b = solidTexture(2, 2, kBlue);

    std::vector<Sprite*> same, alternating;
    for (int i = 0; i < 200; ++i) {
        Sprite* s = Sprite::createWithTexture(a);
        s->setPosition(float(i % 60), float(i / 4));
        same.push_back(s);
        Sprite* t = Sprite::createWithTexture(i % 2 ? b : a);
        t->setPosition(float(i % 60), float(i / 4));
        alternating.push_back(t);
    }
    EXPECT_EQ(drawCallsFor(canvas, same), 1u);
    EXPECT_EQ(drawCallsFor(canvas, alternating), 200u);

    // A different blend in the middle splits the batch into three.
    std::vector<Sprite*> blendBreak(same.begin(), same.begin() + 30);
    blendBreak[10]->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(drawCallsFor(canvas, blendBreak), 3u);
}

TEST_F(RendererTest, DrawCallsOfAFrameAreCountedForTheScene) {
    Scene* scene = Scene::create();
    Texture2D* tex = solidTexture(4, 4, kGreen);
    for (int i = 0; i < 500; ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(float(10 + i % 600), float(10 + i % 900));
        scene->addChild(s);
    }
    runScene(scene);
    stepFrames(1);
    EXPECT_EQ(renderer()->getDrawCallsLastFrame(), 1u);
    EXPECT_EQ(screenPixel(10, 10), kGreen);
}

TEST_F(RendererTest, CompileAndLinkErrorsAreLoggedAndGiveNull) {
    EXPECT_EQ(GLProgram::createWithByteArrays(kPositionTextureColorVert, "void main() { this is not glsl }"),
              nullptr);
    EXPECT_TRUE(logContains("fragment shader failed to compile"));

    EXPECT_EQ(GLProgram::createWithByteArrays("void main() { gl_Position = vec4(1.0) +; }", kPositionColorFrag),
              nullptr);
    EXPECT_TRUE(logContains("vertex shader failed to compile"));

    // Compiles alone, fails to link: the fragment stage reads a varying that
    // the vertex stage never declares.
    const char* frag = "#ifdef GL_ES\nprecision mediump float;\n#endif\nvarying vec4 v_missing;\n"
                       "void main() { gl_FragColor = v_missing; }\n";
    EXPECT_EQ(GLProgram::createWithByteArrays(kPositionTextureColorVert, frag), nullptr);
    EXPECT_TRUE(logContains("link failed"));
}

TEST_F(RendererTest, CacheReplacesAndReleasesUnderTheSameKey) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* first = GLProgram::createWithByteArrays(kPositionTextureColorVert, kPositionColorFrag);
    GLProgram* second = GLProgram::createWithByteArrays(kPositionTextureColorVert, kUniformColorFrag);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->retain();  // keep it observable after the cache lets go
    const unsigned before = first->getReferenceCount();
    cache->addGLProgram(first, "test.replace");
    EXPECT_EQ(first->getReferenceCount(), before + 1);
    cache->addGLProgram(second, "test.replace");
    EXPECT_EQ(cache->getGLProgram("test.replace"), second);
    EXPECT_EQ(first->getReferenceCount(), before) << "the replaced program must be released";
    // Adding the program already stored changes nothing.
    const unsigned held = second->getReferenceCount();
    cache->addGLProgram(second, "test.replace");
    EXPECT_EQ(second->getReferenceCount(), held);
    first->release();

    ASSERT_NE(cache->getGLProgram(GLProgramCache::kPositionTextureColor), nullptr);
    EXPECT_EQ(cache->getGLProgram("no such key"), nullptr);
}

TEST_F(RendererTest, UniformStoreIsAppliedPerDrawAsItWasWhenQueued) {
    RenderTexture* canvas = RenderTexture::create(20, 10);
    ASSERT_NE(canvas, nullptr);
    GLProgram* program = GLProgram::createWithByteArrays(kPositionTextureColorVert, kUniformColorFrag);
    ASSERT_NE(program, nullptr);
    Texture2D* tex = solidTexture(10, 10, Color4B(255, 255, 255, 255));
    Sprite* left = Sprite::createWithTexture(tex);
    left->setPosition(5, 5);
    left->setGLProgram(program);
    Sprite* right = Sprite::createWithTexture(tex);
    right->setPosition(15, 5);
    right->setGLProgram(program);

    // Both draws are queued before one render(); each must see the value
    // the store had when it was queued.
    canvas->begin();
    program->setUniformVec4("u_color", 1, 0, 0, 1);
    left->visit(renderer());
    program->setUniformVec4("u_color", 0, 1, 0, 1);
    right->visit(renderer());
    canvas->end();
    renderer()->resetStats();
    renderer()->render();
    EXPECT_EQ(renderer()->getDrawCalls(), 2u) << "a changed store must not be merged";
    EXPECT_EQ(canvasPixel(canvas, 5, 5), kRed);
    EXPECT_EQ(canvasPixel(canvas, 15, 5), kGreen);

    // The store keeps applying on later draws without being set again.
    canvas->clear(0, 0, 0, 0);
    rendertest::drawInto(canvas, left);
    EXPECT_EQ(canvasPixel(canvas, 5, 5), kGreen);
}

TEST_F(RendererTest, SamplerAndFloatValuesOfTheStoreReachTheShader) {
    RenderTexture* canvas = RenderTexture::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    GLProgram* program = nullptr;
    Sprite* s = mixingSprite(&program);
    ASSERT_NE(s, nullptr);

    program->setUniformTexture("u_other", solidTexture(8, 8, kBlue));
    program->setUniformFloat("u_mix", 1.f);
    rendertest::drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kBlue);

    program->setUniformFloat("u_mix", 0.f);
    rendertest::drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kRed) << "u_texture must stay on unit 0";

    // Replacing the sampler's texture keeps working (same unit, new texture).
    program->setUniformTexture("u_other", solidTexture(8, 8, kGreen));
    program->setUniformFloat("u_mix", 1.f);
    rendertest::drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kGreen);
}

// Painting changes the store once a stamp: the snapshot nobody has queued
// is refilled in place (no new one per stamp), and a texture the store
// replaces is let go at once, not on the next draw.
TEST_F(RendererTest, AStoreChangeAfterRenderReusesTheSnapshotAndLetsGoOfTheOldTexture) {
    RenderTexture* canvas = RenderTexture::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    GLProgram* program = nullptr;
    Sprite* s = mixingSprite(&program);
    ASSERT_NE(s, nullptr);
    Texture2D* blue = solidTexture(8, 8, kBlue);
    blue->retain();
    const unsigned int unheld = blue->getReferenceCount();

    program->setUniformTexture("u_other", blue);
    program->setUniformFloat("u_mix", 1.f);
    rendertest::drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kBlue);
    const UniformSnapshot* drawn = program->snapshot().get();

    program->setUniformTexture("u_other", solidTexture(8, 8, kGreen));
    EXPECT_EQ(blue->getReferenceCount(), unheld) << "the replaced texture is still held";
    rendertest::drawInto(canvas, s);
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kGreen);
    EXPECT_EQ(program->snapshot().get(), drawn) << "a store change between renders made a new snapshot";

    // Stamps queued in one pass, each with its own texture: a rendered
    // draw's snapshot lets go of its texture and comes back for reuse.
    Texture2D* green = solidTexture(8, 8, kGreen);
    canvas->begin();
    program->setUniformTexture("u_other", blue);
    s->visit(renderer());
    const UniformSnapshot* queued = program->snapshot().get();
    program->setUniformTexture("u_other", green);
    s->visit(renderer());
    canvas->end();
    renderer()->render();
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kGreen);
    EXPECT_EQ(blue->getReferenceCount(), unheld) << "a rendered draw's snapshot still holds its texture";
    canvas->begin();
    s->visit(renderer());
    program->setUniformFloat("u_mix", 0.f);  // the store's snapshot is queued: another one is needed
    EXPECT_EQ(program->snapshot().get(), queued) << "a rendered draw's snapshot was not reused";
    s->visit(renderer());
    canvas->end();
    renderer()->render();
    EXPECT_EQ(canvasPixel(canvas, 3, 3), kRed) << "a reused snapshot drew stale values";
    blue->release();
}

// The vertex layout is kept from one render to the next; custom work (and
// code that says so through invalidateStateCache) may have moved it, after
// which sprites are still drawn from their own vertices.
TEST_F(RendererTest, SpritesDrawRightAfterOtherCodeMovedTheVertexLayout) {
    GLuint stray = 0;
    glGenBuffers(1, &stray);
    const float junk[64] = {};
    // What other GL code may leave behind: another buffer bound under
    // pointers into it, the colour attribute switched off.
    auto moveLayout = [&] {
        glBindBuffer(GL_ARRAY_BUFFER, stray);
        glBufferData(GL_ARRAY_BUFFER, sizeof junk, junk, GL_STREAM_DRAW);
        for (GLuint a = 0; a < 3; ++a) glVertexAttribPointer(a, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDisableVertexAttribArray(1);
    };
    struct Case {
        const char* what;
        bool insideRender;  // as custom work, else between renders with invalidateStateCache
    };
    const Case cases[] = {{"custom work inside the render", true}, {"raw GL between renders", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTexture* canvas = RenderTexture::create(20, 10);
        ASSERT_NE(canvas, nullptr);
        Sprite* left = Sprite::createWithTexture(solidTexture(10, 10, kRed));
        left->setPosition(5, 5);
        Sprite* right = Sprite::createWithTexture(solidTexture(10, 10, kBlue));
        right->setPosition(15, 5);
        rendertest::drawInto(canvas, left);  // the layout is now known
        canvas->begin();
        if (c.insideRender) {
            renderer()->addCustom(moveLayout);
        } else {
            moveLayout();
            renderer()->invalidateStateCache();
        }
        right->visit(renderer());
        canvas->end();
        renderer()->render();
        EXPECT_EQ(canvasPixel(canvas, 15, 5), kBlue);
        canvas->clear(0, 0, 0, 0);
        rendertest::drawInto(canvas, left);
        EXPECT_EQ(canvasPixel(canvas, 5, 5), kRed) << "the next render";
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &stray);
    renderer()->invalidateStateCache();
}

// Integer and vec2 values of the store: the colour is u_vec.x, u_vec.y and
// the blue channel chosen by u_pick.
TEST_F(RendererTest, IntAndVec2ValuesOfTheStoreReachTheShader) {
    const char* frag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec2 u_vec;
uniform int u_pick;
void main() { gl_FragColor = vec4(u_vec, u_pick == 2 ? 1.0 : 0.0, 1.0); }
)";
    RenderTexture* canvas = RenderTexture::create(8, 8);
    ASSERT_NE(canvas, nullptr);
    GLProgram* program = GLProgram::createWithByteArrays(kPositionTextureColorVert, frag);
    ASSERT_NE(program, nullptr);
    Sprite* s = Sprite::createWithTexture(solidTexture(8, 8, kRed));
    s->setPosition(4, 4);
    s->setGLProgram(program);
    s->setBlendFunc(BlendFunc::DISABLE);
    struct Case {
        Vec2 vec;
        int pick;
        Color4B expected;
    };
    const Case cases[] = {
        {Vec2(1, 0), 2, Color4B(255, 0, 255, 255)},
        {Vec2(0, 1), 1, kGreen},
        {Vec2(0, 0), 2, kBlue},
    };
    for (const Case& c : cases) {
        program->setUniformVec2("u_vec", c.vec);
        program->setUniformInt("u_pick", c.pick);
        rendertest::drawInto(canvas, s);
        EXPECT_EQ(canvasPixel(canvas, 3, 3), c.expected) << c.vec.x << "," << c.vec.y << " pick " << c.pick;
    }
}

// Uniforms are sent only when a program holds other values, and textures
// only bound where the unit holds another: programs that share a sampler
// unit, one program drawing into targets of different projections, and the
// same snapshot drawn again after another program used the unit.
TEST_F(RendererTest, UnchangedUniformsAreNotSentYetEveryDrawSeesItsOwn) {
    RenderTexture* wide = RenderTexture::create(30, 10);
    RenderTexture* small = RenderTexture::create(10, 10);
    ASSERT_TRUE(wide && small);
    GLProgram* a = GLProgram::createWithByteArrays(kPositionTextureColorVert, kOtherTextureFrag);
    GLProgram* b = GLProgram::createWithByteArrays(kPositionTextureColorVert, kOtherTextureFrag);
    ASSERT_TRUE(a && b);
    a->setUniformTexture("u_other", solidTexture(4, 4, kBlue));
    a->setUniformFloat("u_mix", 1.f);
    b->setUniformTexture("u_other", solidTexture(4, 4, kGreen));
    b->setUniformFloat("u_mix", 1.f);
    Texture2D* red = solidTexture(10, 10, kRed);
    auto sprite = [&](GLProgram* p, float x) {
        Sprite* s = Sprite::createWithTexture(red);
        s->setPosition(x, 5);
        s->setGLProgram(p);
        s->setBlendFunc(BlendFunc::DISABLE);
        return s;
    };
    Sprite* left = sprite(a, 5);
    Sprite* middle = sprite(b, 15);
    Sprite* right = sprite(a, 25);
    Sprite* alone = sprite(a, 5);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "first render" : "again, nothing changed");
        wide->begin();
        left->visit(renderer());
        middle->visit(renderer());
        right->visit(renderer());
        wide->end();
        small->begin();
        alone->visit(renderer());  // the same program under another projection
        small->end();
        renderer()->render();
        EXPECT_EQ(canvasPixel(wide, 5, 5), kBlue);
        EXPECT_EQ(canvasPixel(wide, 15, 5), kGreen);
        EXPECT_EQ(canvasPixel(wide, 25, 5), kBlue) << "unit 1 holds b's texture since the middle draw";
        EXPECT_EQ(canvasPixel(small, 5, 5), kBlue);
        EXPECT_EQ(canvasPixel(small, 0, 0), kBlue) << "the small canvas's projection reached the program";
        EXPECT_EQ(canvasPixel(small, 9, 9), kBlue);
    }
    // A program made where another one was (same GL name, perhaps the same
    // address) starts from default values: its store must be sent.
    a->retain();
    const GLuint name = a->getProgram();
    a->release();
    a = nullptr;
    left->setGLProgram(nullptr);
    right->setGLProgram(nullptr);
    alone->setGLProgram(nullptr);
    wide->retain();  // past the frame that drains the pool (and frees a)
    left->retain();
    red->retain();
    stepFrames(1);
    GLProgram* c = GLProgram::createWithByteArrays(kPositionTextureColorVert, kOtherTextureFrag);
    ASSERT_NE(c, nullptr);
    c->setUniformTexture("u_other", solidTexture(4, 4, kGreen));
    c->setUniformFloat("u_mix", 1.f);
    left->setGLProgram(c);
    rendertest::drawInto(wide, left);
    EXPECT_EQ(canvasPixel(wide, 5, 5), kGreen) << "new program " << c->getProgram() << ", old one was " << name;
    left->release();
    wide->release();
    red->release();
}

// One render of more quads than 16-bit indices reach from one start: draws
// past the reach move the attributes, the others pick quads by offset.
TEST_F(RendererTest, QuadsBeyondTheIndexReachAreDrawnWhereTheyBelong) {
    RenderTexture* canvas = RenderTexture::create(4, 1);
    ASSERT_NE(canvas, nullptr);
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionTextureColor);
    Texture2D* textures[2] = {solidTexture(1, 1, kRed), solidTexture(1, 1, kGreen)};
    auto quad = [](float x) {
        Quad q;
        auto v = [](float px, float py, float u, float t) { return V2F_C4B_T2F{px, py, 255, 255, 255, 255, u, t}; };
        q.bl = v(x, 0, 0, 1);
        q.br = v(x + 1, 0, 1, 1);
        q.tl = v(x, 1, 0, 0);
        q.tr = v(x + 1, 1, 1, 0);
        return q;
    };
    // Runs of 10000 quads (each run's last one lands on its own pixel),
    // alternating textures: the third and fourth runs lie past the reach of
    // the first start.
    canvas->begin();
    for (int run = 0; run < 4; ++run) {
        std::vector<Quad> quads(10000, quad(float(run)));
        renderer()->addQuads(textures[run % 2], program, BlendFunc::DISABLE, quads.data(), quads.size());
    }
    canvas->end();
    renderer()->render();
    for (int run = 0; run < 4; ++run) EXPECT_EQ(canvasPixel(canvas, run, 0), run % 2 ? kGreen : kRed) << run;
}

// Clipping boxes as renderer commands: they nest, a pushed target starts
// unclipped and popping it brings the outer box back, a box left pushed
// does not reach the next render, and a render inside custom work starts
// unclipped while the outer clip holds again after it.
TEST_F(RendererTest, ScissorBoxesNestAndNeverOutliveTheirTargetOrRender) {
    RenderTexture* canvas = RenderTexture::create(20, 10);
    RenderTexture* inner = RenderTexture::create(10, 10);
    ASSERT_TRUE(canvas && inner);
    Sprite* fill = Sprite::createWithTexture(solidTexture(20, 10, kRed));
    fill->setPosition(10, 5);
    Sprite* innerFill = Sprite::createWithTexture(solidTexture(10, 10, kGreen));
    innerFill->setPosition(5, 5);
    auto redAt = [&](RenderTexture* c, int x, int y) { return canvasPixel(c, x, y) == kRed; };

    // Nested boxes: only their intersection is drawn.
    canvas->clear(0, 0, 0, 0);
    canvas->begin();
    renderer()->pushScissor(Rect(2, 0, 10, 10));
    renderer()->pushScissor(Rect(6, 2, 10, 4));
    fill->visit(renderer());
    renderer()->popScissor();
    renderer()->popScissor();
    canvas->end();
    renderer()->render();
    EXPECT_TRUE(redAt(canvas, 8, 3));
    EXPECT_FALSE(redAt(canvas, 4, 3)) << "outside the inner box";
    EXPECT_FALSE(redAt(canvas, 14, 3)) << "outside the outer box";
    EXPECT_FALSE(redAt(canvas, 8, 8));

    // A target pushed inside a clip is unclipped; the clip holds again after.
    canvas->clear(0, 0, 0, 0);
    inner->clear(0, 0, 0, 0);
    canvas->begin();
    renderer()->pushScissor(Rect(0, 0, 4, 10));
    inner->begin();
    innerFill->visit(renderer());
    inner->end();
    fill->visit(renderer());
    renderer()->popScissor();
    canvas->end();
    renderer()->render();
    EXPECT_EQ(canvasPixel(inner, 8, 8), kGreen) << "the inner target is not clipped by the outer box";
    EXPECT_TRUE(redAt(canvas, 2, 5));
    EXPECT_FALSE(redAt(canvas, 10, 5)) << "the outer box holds again after the inner target";

    // A box never popped: dropped with its render.
    canvas->clear(0, 0, 0, 0);
    canvas->begin();
    renderer()->pushScissor(Rect(0, 0, 2, 2));
    canvas->end();
    renderer()->render();
    rendertest::drawInto(canvas, fill);
    EXPECT_TRUE(redAt(canvas, 15, 8)) << "the next render is not clipped";

    // A render inside custom work starts unclipped; the outer clip resumes.
    canvas->clear(0, 0, 0, 0);
    inner->clear(0, 0, 0, 0);
    canvas->begin();
    renderer()->pushScissor(Rect(0, 0, 4, 10));
    renderer()->addCustom([&] { rendertest::drawInto(inner, innerFill); });
    fill->visit(renderer());
    renderer()->popScissor();
    canvas->end();
    renderer()->render();
    EXPECT_EQ(canvasPixel(inner, 8, 8), kGreen);
    EXPECT_TRUE(redAt(canvas, 2, 5));
    EXPECT_FALSE(redAt(canvas, 10, 5)) << "the clip holds after the nested render";

    // A box GL holds from elsewhere (a new context starts with the whole
    // window) does not pass for the one the renderer set last time.
    auto clippedFill = [&] {
        canvas->clear(0, 0, 0, 0);
        canvas->begin();
        renderer()->pushScissor(Rect(0, 0, 4, 10));
        fill->visit(renderer());
        renderer()->popScissor();
        canvas->end();
        renderer()->render();
    };
    clippedFill();
    glScissor(0, 0, 20, 10);
    clippedFill();
    EXPECT_TRUE(redAt(canvas, 2, 5));
    EXPECT_FALSE(redAt(canvas, 10, 5)) << "the box is set again in a new render";
}

TEST_F(RendererTest, LeavesNoGLErrorBehind) {
    // Painting code reads the GL error state right after building a program
    // and logs anything it finds; the engine must not leave errors there.
    while (glGetError() != GL_NO_ERROR) {
    }
    Scene* scene = Scene::create();
    Sprite* s = Sprite::createWithTexture(solidTexture(4, 4, kRed));
    s->setPosition(100, 100);
    scene->addChild(s);
    runScene(scene);
    RenderTexture* canvas = RenderTexture::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    rendertest::drawInto(canvas, s);
    Image* image = canvas->newImage();
    image->release();
    stepFrames(2);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLProgram* p = GLProgram::createWithByteArrays(kPositionTextureColorVert, kUniformColorFrag);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The renderer picks the program for a run of quads from their colour: opaque
// white runs draw with the standard program's untinted variant, anything
// faded or tinted (even one quad of a merged run) with the tinting program,
// and a program of the node's own is never swapped.
TEST_F(RendererTest, OnlyOpaqueWhiteRunsOfTheStandardProgramDrawUntinted) {
    RenderTexture* canvas = RenderTexture::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* standard = cache->getGLProgram(GLProgramCache::kPositionTextureColor);
    GLProgram* untinted = cache->getGLProgram(GLProgramCache::kPositionTexture);
    ASSERT_TRUE(standard && untinted);
    ASSERT_EQ(standard->getUntintedVariant(), untinted);
    GLProgram* own = GLProgram::createWithByteArrays(kPositionTextureColorVert, kPositionTextureColorFrag);
    ASSERT_NE(own, nullptr);
    Texture2D* tex = solidTexture(4, 4, kRed);

    struct Case {
        const char* what;
        Color3B colour;
        uint8_t opacity;
        bool ownProgram;
        bool secondTinted;  // a second sprite of the same batch, tinted
        bool expectUntinted;
    };
    const Case cases[] = {
        {"white, opaque", Color3B(255, 255, 255), 255, false, false, true},
        {"tinted", Color3B(255, 128, 255), 255, false, false, false},
        {"faded", Color3B(255, 255, 255), 254, false, false, false},
        {"white with a tinted sprite in its batch", Color3B(255, 255, 255), 255, false, true, false},
        {"white, the node's own program", Color3B(255, 255, 255), 255, true, false, false},
    };
    for (const Case& c : cases) {
        Sprite* a = Sprite::createWithTexture(tex);
        a->setPosition(4, 4);
        a->setColor(c.colour);
        a->setOpacity(c.opacity);
        if (c.ownProgram) a->setGLProgram(own);
        Sprite* b = Sprite::createWithTexture(tex);
        b->setPosition(12, 12);
        b->setColor(c.secondTinted ? Color3B(0, 255, 255) : c.colour);
        b->setOpacity(c.opacity);
        if (c.ownProgram) b->setGLProgram(own);
        EXPECT_EQ(drawCallsFor(canvas, {a, b}), 1u) << c.what;
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        const GLuint expected = c.expectUntinted ? untinted->getProgram() : c.ownProgram ? own->getProgram()
                                                                                        : standard->getProgram();
        EXPECT_EQ(GLuint(current), expected) << c.what;
        if (c.colour == Color3B(255, 128, 255) && c.opacity == 255) {
            EXPECT_TRUE(rendertest::near(canvasPixel(canvas, 4, 4), Color4B(255, 0, 0, 255))) << c.what;
        }
        if (c.secondTinted) {
            EXPECT_EQ(canvasPixel(canvas, 12, 12), Color4B(0, 0, 0, 255)) << "red times cyan";
        }
    }

    // Untinted, a texel reaches the target unchanged: a soft premultiplied
    // picture copied without blending reads back as its own bytes.
    Texture2D* soft = solidTexture(16, 16, Color4B(200, 100, 50, 130));
    Sprite* copy = Sprite::createWithTexture(soft);
    copy->setAnchorPoint(Vec2(0, 0));
    copy->setBlendFunc(BlendFunc::DISABLE);
    canvas->clear(0, 0, 0, 0);
    rendertest::drawInto(canvas, copy);
    const Color4B expected(uint8_t((200 * 130 + 127) / 255), uint8_t((100 * 130 + 127) / 255),
                           uint8_t((50 * 130 + 127) / 255), 130);
    EXPECT_EQ(canvasPixel(canvas, 7, 7), expected);
}

// Quads whose bounds miss the target's viewport or the scissor box in force
// are never drawn; those that reach a pixel, even by a sliver, are, and a
// run with culled quads in its middle still draws the rest where they belong.
TEST_F(RendererTest, QuadsThatCoverNoPixelAreNotDrawn) {
    RenderTexture* canvas = RenderTexture::create(32, 32);
    ASSERT_NE(canvas, nullptr);
    Texture2D* tex = solidTexture(8, 8, kGreen);
    struct Case {
        const char* what;
        float x, y, rotation;  // the 8 x 8 sprite's centre
        bool scissored;        // drawn inside a box (8, 8)-(16, 16)
        bool drawn;
    };
    const Case cases[] = {
        {"inside", 16, 16, 0, false, true},
        {"over the left edge", 1, 16, 0, false, true},
        {"beyond the left edge", -5, 16, 0, false, false},
        {"touching the left edge from outside", -4, 16, 0, false, false},
        {"beyond the right edge", 37, 16, 0, false, false},
        {"beyond the top", 16, 37, 0, false, false},
        {"beyond the bottom", 16, -4.5f, 0, false, false},
        {"turned so a corner reaches in", -4.5f, 16, 45, false, true},
        {"inside the box", 12, 12, 0, true, true},
        {"outside the box, inside the canvas", 24, 24, 0, true, false},
        {"touching the box from outside", 20, 12, 0, true, false},
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(c.x, c.y);
        s->setRotation(c.rotation);
        const unsigned long culledBefore = renderer()->getCulledQuadCount();
        canvas->begin();
        if (c.scissored) renderer()->pushScissor(Rect(8, 8, 8, 8));
        s->visit(renderer());
        if (c.scissored) renderer()->popScissor();
        canvas->end();
        renderer()->resetStats();
        renderer()->render();
        EXPECT_EQ(renderer()->getDrawCalls(), c.drawn ? 1u : 0u) << c.what;
        EXPECT_EQ(renderer()->getCulledQuadCount() - culledBefore, c.drawn ? 0u : 1u) << c.what;
    }

    // One batch: in, out, in.
    canvas->clear(0, 0, 0, 0);
    Sprite* left = Sprite::createWithTexture(tex);
    left->setPosition(4, 4);
    Sprite* away = Sprite::createWithTexture(tex);
    away->setPosition(100, 4);
    Sprite* right = Sprite::createWithTexture(tex);
    right->setPosition(28, 28);
    EXPECT_EQ(drawCallsFor(canvas, {left, away, right}), 1u);
    EXPECT_EQ(canvasPixel(canvas, 4, 4), kGreen);
    EXPECT_EQ(canvasPixel(canvas, 28, 28), kGreen);
    EXPECT_EQ(canvasPixel(canvas, 16, 16), Color4B(0, 0, 0, 0));

    // On screen, by the design projection of a letterboxed window: what lies
    // off the design area is not drawn, what lies on it is.
    startEngine(200, 400, 100, 100);
    Scene* scene = Scene::create();
    Sprite* shown = Sprite::createWithTexture(solidTexture(8, 8, kGreen));
    shown->setPosition(50, 50);
    Sprite* gone = Sprite::createWithTexture(solidTexture(8, 8, kRed));
    gone->setPosition(50, 150);
    scene->addChild(shown);
    scene->addChild(gone);
    runScene(scene);
    stepFrames(1);
    EXPECT_EQ(renderer()->getDrawCallsLastFrame(), 1u);
}
