// Fixture for the painting core on its own: a free canvas (not in the scene,
// so canvas pixel (x, y) is world point (x - w/2, y - h/2)) and a Scribble
// readied the way the canvas nodes ready theirs.
#pragma once
#include <memory>
#include <string>

#include "ScribbleTestSupport.h"
#include "base/scribble/Scribble.h"
#include "engine/app/Director.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

class ScribbleCoreTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = testsupport::makeTempDir("scribble");
        // The pictures written there are read as content.
        eng::FileUtils::getInstance()->addSearchPath(m_dir);
    }
    void TearDown() override {
        m_scribble.reset();
        ENG_SAFE_RELEASE_NULL(m_canvas);
        EngineFixture::TearDown();
    }

    template <class S = Scribble>
    S* makeScribble(int canvasW, int canvasH) {
        m_canvas = eng::RenderTexture::create(canvasW, canvasH);
        if (!m_canvas) return nullptr;
        m_canvas->retain();
        Scribble::disAntiAliasing(m_canvas);
        S* s = new S(eng::Sprite::create());
        s->setBrushShader();
        s->setBrushType(Scribble::Paint);
        s->setTargetSolid(true);
        m_scribble.reset(s);
        return s;
    }

    eng::Texture2D* texture(const std::string& path) {
        return eng::Director::getInstance()->getTextureCache()->addImage(path);
    }
    std::string picture(const std::string& name, int w, int h, const scribbletest::PixelFn& fn) {
        return scribbletest::writePicture(m_dir, name, w, h, fn);
    }
    void useBrushPicture(const std::string& name, int w, int h, const scribbletest::PixelFn& fn) {
        m_scribble->setBrush(texture(picture(name, w, h, fn)));
    }
    // A target sprite centred at canvas pixel position (x, y).
    eng::Sprite* makeTarget(const std::string& name, int w, int h, const scribbletest::PixelFn& fn, float x, float y) {
        eng::Sprite* s = eng::Sprite::createWithTexture(texture(picture(name, w, h, fn)));
        s->setPosition(eng::Vec2(x, y));
        return s;
    }
    eng::Vec2 world(float canvasX, float canvasY) const {
        return eng::Vec2(canvasX - m_canvas->getPixelWidth() / 2.f, canvasY - m_canvas->getPixelHeight() / 2.f);
    }
    eng::Color4B pixel(int x, int y) { return canvasPixel(m_canvas, x, y); }
    scribbletest::CanvasPixels pixels() { return scribbletest::readCanvas(m_canvas); }

    std::string m_dir;
    eng::RenderTexture* m_canvas = nullptr;
    std::unique_ptr<Scribble> m_scribble;
};
