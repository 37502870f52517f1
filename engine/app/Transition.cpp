// Scene transitions: fade through a colour and slide-in from the right.
#include "engine/app/Transition.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Layer.h"

namespace eng {

namespace {
// Keeps two scenes alive and draws both while a third, the transition itself, is the director's
// running scene. initWithDuration takes the outgoing scene from the director, so a transition has
// to be created while that scene is still the running one. onEnter enters the incoming scene and
// calls onStart, where a subclass starts actions that end in finish. finish restores both scenes
// and hands the incoming one to the director; onExit and cleanup then complete the outgoing
// scene's life cycle.
void resetLook(Node* scene) {
    scene->setVisible(true);
    scene->setPosition(Vec2::ZERO);
    scene->setScale(1.f);
    scene->setRotation(0.f);
}
}  // namespace

TransitionScene::~TransitionScene() {
    ENG_SAFE_RELEASE_NULL(m_pInScene);
    ENG_SAFE_RELEASE_NULL(m_pOutScene);
}

bool TransitionScene::initWithDuration(float t, Scene* scene) {
    if (!scene) {
        log("Transition: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative duration counts as zero, so the actions built from it in onStart get no negative
    // time.
    m_duration = t < 0.f ? 0.f : t;
    m_pInScene = scene;
    m_pInScene->retain();
    m_pOutScene = Director::getInstance()->getRunningScene();
    if (!m_pOutScene) m_pOutScene = Scene::create();  // first scene: nothing to leave
    if (m_pOutScene == m_pInScene) {
        log("Transition: incoming and outgoing scene are the same");
        return false;
    }
    m_pOutScene->retain();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Read on entry and kept, because cleanup needs the answer much later.
    m_cleanupOutScene = Director::getInstance()->isSendCleanupToScene();
    // The incoming scene enters before the outgoing one leaves.
    m_pOutScene->onExitTransitionDidStart();
    // onStart comes after this so that the incoming scene has already entered when a subclass runs
    // actions on it.
    m_pInScene->onEnter();
    onStart();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (m_pOutScene->isRunning()) m_pOutScene->onExit();
    m_pInScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // A scene that was pushed over will be shown again and has to keep its actions and timers.
    if (m_cleanupOutScene) m_pOutScene->cleanup();
}

void TransitionScene::finish() {
    // A second call must not replace the running scene again.
    if (m_finished) return;
    m_finished = true;
    resetLook(m_pInScene);
    resetLook(m_pOutScene);
    // Has to follow resetLook, which has just made the outgoing scene visible.
    m_pOutScene->setVisible(false);
    Director::getInstance()->replaceScene(m_pInScene);
}

// The two scenes are not children of this node, so they are visited by hand. The one visited later
// lies on top.
void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) {
    if (m_inSceneOnTop) {
        m_pOutScene->visit(renderer, parentTransform, state);
        m_pInScene->visit(renderer, parentTransform, state);
    } else {
        m_pInScene->visit(renderer, parentTransform, state);
        m_pOutScene->visit(renderer, parentTransform, state);
    }
    // Own children (the fade's colour layer) go over both scenes.
    Scene::visit(renderer, parentTransform, state);
}

// --- fade ---

TransitionFade* TransitionFade::create(float duration, Scene* scene) { return create(duration, scene, Color3B::BLACK); }

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleasedWith<TransitionFade>([&](TransitionFade& t) {
        if (!t.initWithDuration(duration, scene)) return false;
        t.m_color = color;
        return true;
    });
}

void TransitionFade::onStart() {
    // Out scene fades to the colour, then the in scene fades in from it.
    m_pInScene->setVisible(false);
    // Starts at alpha 0 so that FadeIn can raise it to full cover.
    LayerColor* cover = LayerColor::create(Color4B(m_color.r, m_color.g, m_color.b, 0));
    if (!cover) {
        finish();
        return;
    }
    addChild(cover, 1000);
    const float half = m_duration / 2.f;
    Scene* in = m_pInScene;
    Scene* out = m_pOutScene;
    // The scenes swap while the cover is opaque, so the cut is not seen. A fade of 1 second swaps
    // at 0.5.
    cover->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([in, out]() {
                                          out->setVisible(false);
                                          in->setVisible(true);
                                      }),
                                      FadeOut::create(half), CallFunc::create([this]() { finish(); })));
}

// --- slide in from the right ---

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene) {
    return createAutoreleasedWith<TransitionSlideInR>(&TransitionSlideInR::initWithDuration, duration, scene);
}

void TransitionSlideInR::onStart() {
    m_inSceneOnTop = true;
    const Size win = Director::getInstance()->getWinSize();
    // Starts one window width to the right: in a window 640 wide, x runs from 640 to 0.
    m_pInScene->setPosition(Vec2(win.width, 0.f));
    m_pInScene->runAction(MoveTo::create(m_duration, Vec2::ZERO));
    // The delay runs on the transition, apart from the move. Whichever ends first, resetLook
    // leaves the incoming scene at zero.
    runAction(Sequence::create(DelayTime::create(m_duration), CallFunc::create([this]() { finish(); })));
}

}  // namespace eng
