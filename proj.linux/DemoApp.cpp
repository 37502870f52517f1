// The engine demo scenes.
#include "DemoApp.h"

#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/Transition.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;

// Shows two scenes in a row, both drawn with one badge texture painted at run time. Launch reuses
// the director's view or creates one, and sets the design resolution before it builds the first
// scene, because the scenes place their sprites from the director's visible origin and size. The
// first scene's action sequence ends by replacing it with the second, whose badges pulse without
// end.
bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = createGLView("Beauty Salon");
        if (!view) return false;
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(createFirstScene());
    return true;
}

void DemoApp::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void DemoApp::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

Texture2D* DemoApp::badgeTexture() {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const char* key = "demo/badge";
    // The disc is painted only when the cache has no entry under this key, so the second scene's
    // three calls normally find the first scene's texture.
    if (Texture2D* t = cache->getTextureForKey(key)) return t;
    // A soft-edged pink disc with a white ring and a yellow centre.
    const int n = 160;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Adding half a pixel measures from pixel centres and keeps the disc symmetric: with n
            // = 160, x = 0 gives -79.5 and x = 159 gives 79.5.
            const float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
            // Distance as a fraction of the radius, 80 pixels: 0 in the middle, 1 on the rim,
            // about 1.4 in the corners.
            const float d = std::sqrt(dx * dx + dy * dy) / (n / 2.f);
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            // Opaque up to 0.94, then a linear ramp down to clear at 1. For example d = 0.97 gives
            // a = 0.5, stored as 127.
            float a = d < 0.94f ? 1.f : d < 1.f ? (1.f - d) / 0.06f : 0.f;
            if (d < 0.35f) { p[0] = 255; p[1] = 214; p[2] = 64; }
            else if (d > 0.72f && d < 0.82f) { p[0] = 255; p[1] = 255; p[2] = 255; }
            else { p[0] = 236; p[1] = 88; p[2] = 150; }
            p[3] = uint8_t(a * 255.f);
        }
    }
    Image* image = new Image();
    image->initWithRawData(px.data(), n, n);
    Texture2D* texture = cache->addImage(image, key);
    // Gives back the reference that new created; the caller gets the texture, not the image.
    image->release();
    return texture;
}

Scene* DemoApp::createFirstScene() {
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size size = director->getVisibleSize();
    Scene* scene = Scene::create();
    scene->setName("DemoFirst");
    LayerColor* bg = LayerColor::create(Color4B(255, 236, 244, 255));
    scene->addChild(bg, 0);

    Sprite* badge = Sprite::createWithTexture(badgeTexture());
    badge->setName("badge");
    badge->setPosition(origin.x + size.width * 0.2f, origin.y + size.height * 0.5f);
    scene->addChild(badge, 1);
    // The steps run one after another, so the callback fires about 2.5 seconds in (1.5 + 0.5 +
    // 0.5). The second scene is built only at that moment, inside the callback.
    badge->runAction(Sequence::create(
        MoveTo::create(1.5f, Vec2(origin.x + size.width * 0.8f, origin.y + size.height * 0.5f)),
        FadeOut::create(0.5f), FadeIn::create(0.5f), CallFunc::create([]() {
            Director::getInstance()->replaceScene(TransitionFade::create(1.f, createSecondScene()));
        })));
    return scene;
}

Scene* DemoApp::createSecondScene() {
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size size = director->getVisibleSize();
    Scene* scene = Scene::create();
    scene->setName("DemoSecond");
    LayerColor* bg = LayerColor::create(Color4B(214, 236, 255, 255));
    scene->addChild(bg, 0);
    const Color3B tints[3] = {Color3B(255, 255, 255), Color3B(140, 200, 255), Color3B(255, 180, 120)};
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithTexture(badgeTexture());
        s->setName("badge" + std::to_string(i));
        s->setColor(tints[i]);
        s->setScale(0.6f + 0.2f * i);
        s->setPosition(origin.x + size.width * (0.25f + 0.25f * i), origin.y + size.height * 0.5f);
        scene->addChild(s, i);
        // Each badge shrinks by 0.1 and returns to the scale set above, for example 1.0, 0.9, 1.0
        // for i = 2. Keep the second target equal to that starting scale, or the first pulse will
        // differ from the later ones.
        s->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.8f, 0.5f + 0.2f * i),
                                                            ScaleTo::create(0.8f, 0.6f + 0.2f * i))));
    }
    return scene;
}
