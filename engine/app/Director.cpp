// The director: scene stack, frame loop and engine-wide services.
#include "engine/app/Director.h"

#include "engine/actions/Action.h"
#include "engine/app/StatsOverlay.h"
#include "engine/app/Transition.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/math/Mat4.h"
#include "engine/platform/GLView.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
bool isTransition(const Scene* s) { return dynamic_cast<const TransitionScene*>(s) != nullptr; }

// The name a scene is reported under: its first child's name (the game
// names each scene layer after its class), else its own, else its type.
std::string sceneEventName(const Scene* scene) {
    const auto& children = scene->getChildren();
    if (!children.empty() && !children.front()->getName().empty()) return children.front()->getName();
    if (!scene->getName().empty()) return scene->getName();
    return scene->getTypeName();
}
}  // namespace

Director* Director::getInstance() { return CurrentInstance<Director>::get("Director"); }

// The engine context has ended the scenes by now (endScenes()), while the
// services they use were still there.
Director::~Director() { ENG_SAFE_RELEASE_NULL(m_pView); }

Scheduler* Director::getScheduler() const { return Scheduler::getInstance(); }
ActionManager* Director::getActionManager() const { return ActionManager::getInstance(); }
EventDispatcher* Director::getEventDispatcher() const { return EventDispatcher::getInstance(); }
Renderer* Director::getRenderer() const { return Renderer::getInstance(); }
TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }
unsigned long Director::getTotalFrames() const { return Scheduler::getInstance()->getTotalFrames(); }

void Director::setOpenGLView(GLView* view) {
    if (view == m_pView) return;
    ENG_SAFE_RETAIN(view);
    ENG_SAFE_RELEASE(m_pView);
    m_pView = view;
}

bool Director::isInTransition() const { return isTransition(m_pRunningScene) || isTransition(m_pNextScene); }

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene with no scene");
        return;
    }
    if (m_pRunningScene || !m_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director: pushScene with no scene");
        return;
    }
    m_sendCleanupToScene = false;
    scene->retain();
    m_sceneStack.push_back(scene);
    setNextScene(scene);
}

void Director::popScene() {
    if (m_sceneStack.empty()) {
        log("Director: popScene with an empty scene stack");
        return;
    }
    Scene* top = m_sceneStack.back();
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        // Popping the last scene ends the main loop; the scene stays running
        // until the host exits.
        top->release();
        end();
        return;
    }
    if (top != m_pRunningScene && top != m_pNextScene) {
        if (top->isRunning()) top->onExit();
        top->cleanup();
    }
    top->release();
    m_sendCleanupToScene = true;
    setNextScene(m_sceneStack.back());
}

void Director::popToRootScene() {
    if (m_sceneStack.size() <= 1) return;
    while (m_sceneStack.size() > 1) {
        Scene* top = m_sceneStack.back();
        m_sceneStack.pop_back();
        // The running one is cleaned up when the root replaces it; covered
        // scenes are off stage already.
        if (top != m_pRunningScene) {
            if (top->isRunning()) top->onExit();
            top->cleanup();
        }
        top->release();
    }
    m_sendCleanupToScene = true;
    setNextScene(m_sceneStack.back());
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene with no scene");
        return;
    }
    if (!m_pRunningScene && m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == m_pNextScene) return;
    scene->retain();
    if (!m_sceneStack.empty()) {
        Scene* old = m_sceneStack.back();
        m_sceneStack.back() = scene;
        old->release();
    } else {
        m_sceneStack.push_back(scene);
    }
    m_sendCleanupToScene = true;
    setNextScene(scene);
}

void Director::setNextScene(Scene* scene) {
    if (scene == m_pNextScene) return;
    ENG_SAFE_RETAIN(scene);
    ENG_SAFE_RELEASE(m_pNextScene);
    m_pNextScene = scene;
    // Input stops as soon as a transition is asked for, not a frame later;
    // a finger already down is cancelled so that nothing stays pressed.
    if (isTransition(scene)) {
        EventDispatcher* dispatcher = EventDispatcher::getInstance();
        dispatcher->cancelClaimedTouches();
        dispatcher->setEnabled(false);
    }
}

void Director::applyNextScene() {
    Scene* next = m_pNextScene;  // takes over the reference
    m_pNextScene = nullptr;
    Scene* old = m_pRunningScene;
    if (next == old) {
        ENG_SAFE_RELEASE(next);
        return;
    }
    const bool oldIsTransition = isTransition(old);
    const bool nextIsTransition = isTransition(next);
    const bool hadScene = old != nullptr;
    EventDispatcher* dispatcher = EventDispatcher::getInstance();
    // A transition keeps the outgoing scene on stage and takes care of its
    // exit itself (after the incoming one has entered).
    if (!nextIsTransition && old) {
        // The scene changes under a finger that is still down: its
        // listeners hear a cancel before the scene leaves.
        if (!oldIsTransition) dispatcher->cancelClaimedTouches();
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_sendCleanupToScene) old->cleanup();
    }
    m_pRunningScene = next;
    // A finished transition has entered its incoming scene already.
    bool alreadyEntered = oldIsTransition && next && static_cast<TransitionScene*>(old)->getInScene() == next;
    ENG_SAFE_RELEASE(old);
    if (next && !alreadyEntered) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    dispatcher->setEnabled(!nextIsTransition);
    if (next && !nextIsTransition) emitEvent("scene", sceneEventName(next));
    if (hadScene && next && !nextIsTransition) m_dropUnusedTextures = true;
}

// --- frame loop ---

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0.0) {
        log("Director: ignoring animation interval %f", seconds);
        return;
    }
    m_animationInterval = seconds;
}

void Director::stopAnimation() { m_stopped = true; }

void Director::startAnimation() { m_stopped = false; }

void Director::end() { m_ended = true; }

void Director::drawFrame(float dt) {
    // While stopped nothing advances and nothing is drawn.
    if (m_stopped) return;
    // A frame asked for during this one is the next one's.
    m_frameRequested = false;
    if (m_pNextScene) applyNextScene();
    // Pictures decoded on worker threads since the last frame go up to GL.
    if (TextureCache* cache = TextureCache::getInstance()) cache->uploadDecodedPictures();

    Scheduler* scheduler = Scheduler::getInstance();
    Renderer* renderer = Renderer::getInstance();
    scheduler->update(dt);

    if (m_pView && m_pView->isOpenGLReady() && m_pRunningScene) {
        int vx = 0, vy = 0, vw = 0, vh = 0;
        m_pView->getViewport(vx, vy, vw, vh);
        Size design = getWinSize();
        renderer->setDefaultTarget(m_pView->getDefaultFramebuffer(), vx, vy, vw, vh,
                                      Mat4::orthographic(0.f, design.width, 0.f, design.height));
        // Canvas work first: strokes queued during input and update are at
        // the queue's front already; pending picture fills of shown canvases
        // join them, so that no canvas is drawn into in the middle of the
        // screen's pass.
        RenderTexture::applyPendingFillsOfShownCanvases();
        renderer->addClear(Color4F(0.f, 0.f, 0.f, 1.f));
        m_pRunningScene->visit(renderer);
        // On top of the scene, in the visible area's lower-left corner: the
        // previous frame's draw calls without the overlay's own (the scene is
        // flushed first to count them) and this frame's time.
        if (m_displayStats) {
            renderer->render();
            const unsigned int sceneCalls = renderer->getDrawCalls();
            stats::queueOverlay(renderer, getVisibleOrigin(), getVisibleSize().height, m_statsSceneCalls,
                                dt * 1000.f);
            m_statsSceneCalls = sceneCalls;
            renderer->render();
        } else {
            renderer->render();
            m_statsSceneCalls = renderer->getDrawCalls();
        }
        renderer->endFrameStats();
        // Before the swap, where a phone finds its context lost.
        keepCanvasCopiesCurrent();
        m_pView->swapBuffers();
    } else {
        keepCanvasCopiesCurrent();
    }
    scheduler->countFrame();
    AutoreleasePool::getInstance()->clear();
    if (m_dropUnusedTextures) {
        m_dropUnusedTextures = false;
        TextureCache::getInstance()->removeUnusedTextures();
    }
}

FrameNeed Director::getFrameNeed() const {
    if (m_stopped || m_ended) return FrameNeed::kNone;
    if (m_frameRequested || m_pNextScene || isInTransition() || m_dropUnusedTextures) return FrameNeed::kFull;
    if (TextureCache* cache = getTextureCache())
        if (cache->getPendingCount() > 0) return FrameNeed::kFull;
    // Canvas copies are made at the end of drawn frames.
    if (RenderTexture::hasUncopiedChanges()) return FrameNeed::kFull;
    return getScheduler()->getFrameNeed();
}

double Director::secondsToNextTimer() const {
    if (m_stopped || m_ended) return -1;
    return getScheduler()->secondsToNextTimer();
}

void Director::keepCanvasCopiesCurrent() {
    RenderTexture::keepCopiesCurrent(m_pView && m_pView->hasFingersDown(), getScheduler()->getTotalFrames(),
                                     m_canvasCopyMaxAge);
}

void Director::stepFrames(int n, float dt) {
    float step = dt < 0.f ? static_cast<float>(m_animationInterval) : dt;
    for (int i = 0; i < n; ++i) drawFrame(step);
}

// --- sizes ---

Size Director::getWinSize() const {
    if (!m_pView) return Size::ZERO;
    Size design = m_pView->getDesignResolutionSize();
    if (design.width <= 0.f || design.height <= 0.f) return m_pView->getFrameSize();
    return design;
}

Size Director::getVisibleSize() const { return m_pView ? m_pView->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return m_pView ? m_pView->getVisibleOrigin() : Vec2::ZERO; }

EdgeInsets Director::getVisibleSafeInsets() const {
    if (!m_pView) return EdgeInsets{};
    const SafeAreaInsets& px = m_pView->getSafeAreaInsets();
    const float sx = m_pView->getScaleX() > 0.f ? m_pView->getScaleX() : 1.f;
    const float sy = m_pView->getScaleY() > 0.f ? m_pView->getScaleY() : 1.f;
    return EdgeInsets{px.left / sx, px.top / sy, px.right / sx, px.bottom / sy};
}

// --- end ---

void Director::endScenes() {
    // Commands queued by the last frame hold textures and programs.
    if (Renderer* renderer = CurrentInstance<Renderer>::peek()) renderer->discardQueued();
    Scene* running = m_pRunningScene;
    m_pRunningScene = nullptr;
    // A transition cut short: its incoming scene has entered and must leave too.
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        Scene* in = transition->getInScene();
        if (in && in->isRunning()) {
            in->onExitTransitionDidStart();
            in->onExit();
        }
        if (in) in->cleanup();
    }
    if (running) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        running->release();
    }
    ENG_SAFE_RELEASE_NULL(m_pNextScene);
    std::vector<Scene*> stack;
    stack.swap(m_sceneStack);
    for (Scene* s : stack) {
        if (s->isRunning()) s->onExit();
        s->cleanup();
        s->release();
    }
}

}  // namespace eng
