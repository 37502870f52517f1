// Loading: the first scene — the bear's eye and sprite-sheet animations, then the slide to home.
#include "Loading.h"

#include <cstdint>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/app/Transition.h"
#include "engine/core/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "shell/AdapterScreen.h"
#include "shell/Game.h"
#include "shell/SceneFlow.h"

using namespace eng;

namespace {
// Tags of the chain; the eye animation runs beside it.
const int kTagLeft = 0;
// The tag tells animCallback which animation has just ended, and so which one follows.
const int kTagRight1 = 1;
const int kTagRight2 = 2;
const int kTagEye = 9;
}  // namespace

Scene* Loading::createScene(Game& game) {
    Loading* layer = createAutoreleasedWith<Loading>([&game](Loading& loading) {
        loading.m_pGame = &game;
        return loading.initScene();
    });
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

bool Loading::initScene() {
    QZLayer::init();
    setName("Loading");

    Sprite* background = Sprite::create("content/loading/loading.jpg");
    setScreenBackground(background, 0, 0);

    Sprite* bear = Sprite::create("content/loading/bear.png");
    _G_SetPositon(bear, 320, 480, kBorderDesign, kBorderDesign);
    addToContentLayer(bear, 0, 0);

    // Kept in a member because animCallback places the later animations from it too, so it must be
    // set before the first playAnim.
    m_origin = game().screen().m_designOffset;
    playAnim(3, 6, 18, m_origin + Vec2(310, 570), "content/loading/eye_animation.png", kTagEye, 0.12f);
    // Only this one leads on to home. The chain plays 15, 15 and 18 frames at 0.08 seconds, about
    // 3.84 seconds, while the eye's 18 frames at 0.12 take 2.16.
    playAnim(2, 8, 15, m_origin + Vec2(66, 446), "content/loading/left.png", kTagLeft, 0.08f);
    return true;
}

// Cuts the sheet at path into equal cells, row by row from the top left, plays them once on a new
// sprite, then reports tag to animCallback. frameCount must fit in rows times columns, or the last
// row would reach past the sheet.
void Loading::playAnim(int rows, int columns, int frameCount, const Vec2& position, const char* path, int tag,
                       float delay) {
    std::vector<SpriteFrame*> frames;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(path);
    if (texture && rows > 0 && columns > 0) {
        // The division is between integers, so a cell is a whole number of pixels and any
        // remainder at the sheet's edge is left out.
        const float frameWidth = float(texture->getPixelsWide() / columns);
        const float frameHeight = float(texture->getPixelsHigh() / rows);
        for (int i = 0; i < rows; ++i) {
            // The last row holds only the frames that remain.
            const int cells = i == rows - 1 ? frameCount - columns * i : columns;
            // With 2 rows, 8 columns and 15 frames, the first row gives 8 cells and the last 15 -
            // 8 = 7, so the empty cell is never shown.
            for (int j = 0; j < cells; ++j) {
                frames.push_back(SpriteFrame::create(
                    texture, Rect(j * frameWidth, i * frameHeight, frameWidth, frameHeight)));
            }
        }
    } else {
        // The chain still goes on, so that the game reaches the home scene.
        log("Loading: no frames from %s", path);
    }
    Animation* animation = Animation::create(frames, delay, 1);

    // The picture is only a carrier: Animate puts the sheet's frames on it one after another.
    Sprite* sprite = Sprite::create("transparent.png");
    sprite->setPosition(position);
    addToContentLayer(sprite, 0, 0);
    sprite->runAction(Sequence::create(
        Animate::create(animation),
        CallFunc::create([this](Node* target, void* data) { animCallback(target, data); },
                         reinterpret_cast<void*>(static_cast<intptr_t>(tag)))));
}

// The pointer holds the tag's number itself and is never followed; the casts undo those in
// playAnim. The left animation starts the first right one, that starts the second, and the second
// leads home. The eye's tag has no case, so its end starts nothing.
void Loading::animCallback(Node* sprite, void* data) {
    switch (static_cast<int>(reinterpret_cast<intptr_t>(data))) {
        case kTagLeft:
            playAnim(2, 8, 15, m_origin + Vec2(545, 585), "content/loading/right1.png", kTagRight1, 0.08f);
            break;
        case kTagRight1:
            playAnim(3, 6, 18, m_origin + Vec2(510, 441), "content/loading/right2.png", kTagRight2, 0.08f);
            break;
        case kTagRight2:
            // The scene is replaced only when there is one to show; on null the loading screen
            // stays.
            if (Scene* home = SceneFlow::sceneAfter(game(), SceneId::kLoading, FlowStep::kNext)) {
                Director::getInstance()->replaceScene(TransitionSlideInR::create(0.3f, home));
            }
            break;
        default:
            break;
    }
}
