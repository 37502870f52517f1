// The director: running scene and scene stack, the frame loop, and the way
// to the engine context's services (scheduler, actions, events, renderer,
// textures). The engine context owns the director and the services alike.
//
// Frame: scheduler (actions included) advances by dt, the running scene is
// visited into the renderer, commands are rendered, the view presents, the
// auto-release pool is drained. While stopped (stopAnimation) nothing
// advances and nothing is drawn. Tests use a virtual clock: stepFrames()
// runs N frames of a fixed dt.
#pragma once
#include <string>
#include <vector>

#include "engine/core/FrameNeed.h"
#include "engine/math/Vec2.h"
#include "engine/scene/NodeServices.h"

namespace eng {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;
class TextureCache;
class GLView;

class Director : public Stage {
public:
    // Made by the engine context; getInstance() is the current context's.
    Director() = default;
    virtual ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    static Director* getInstance();

    void setOpenGLView(GLView* view);  // retained
    GLView* getOpenGLView() const { return m_pView; }

    // --- scenes ---
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const override { return m_pRunningScene; }
    size_t getSceneStackSize() const { return m_sceneStack.size(); }
    bool isInTransition() const override;

    // --- frame loop ---
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const { return m_stopped; }
    // Asks the main loop to end; the host exits after the current frame.
    void end();
    bool isEnded() const { return m_ended; }
    // One frame with the given dt (the host's loop calls it).
    void drawFrame(float dt);
    // Virtual clock: n frames of dt each (default: the animation interval).
    void stepFrames(int n, float dt = -1.f);

    // --- frames on demand ---
    // What the next frame would change: kFull while a scene change, a
    // transition, a picture upload, a running action, a timer due on the
    // next frame or other per-frame work is pending, or a frame was asked
    // for; kAmbient when
    // only ambient animation runs (particles, armature animations); kNone
    // when drawing would show the same picture again. Input is the host's
    // to count (HostContract).
    FrameNeed getFrameNeed() const;
    // Seconds from the last frame until the first timer falls due (negative:
    // none waits, or the frames are stopped). A host that draws nothing
    // meanwhile draws again then.
    double secondsToNextTimer() const;
    // Asks for the next frame to be drawn whatever the rest says (a new
    // scene, a resized surface, a screenshot wanted).
    void requestFrame() { m_frameRequested = true; }
    unsigned long getTotalFrames() const;
    // Canvases bring their copies up to date at the end of every frame
    // (RenderTexture::keepCopiesCurrent), a stroke once no finger is on the
    // screen. This bounds how long a stroke still held may go uncopied, in
    // frames; 0 (the default): until the finger lifts.
    void setCanvasCopyMaxAge(int frames) { m_canvasCopyMaxAge = frames > 0 ? frames : 0; }
    int getCanvasCopyMaxAge() const { return m_canvasCopyMaxAge; }
    // Frame statistics: draw calls and frame time in the lower-left corner.

    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }

    // --- sizes (design units) ---
    Size getWinSize() const override;
    Size getVisibleSize() const override;
    Vec2 getVisibleOrigin() const override;
    EdgeInsets getVisibleSafeInsets() const override;

    // --- services: thin aliases of X::getInstance(), the one door
    // (docs/conventions.md), kept for the game's existing calls ---
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;
    Renderer* getRenderer() const;
    TextureCache* getTextureCache() const;

    // Takes every scene off the stage (exit, cleanup, release), a cut-short
    // transition's incoming one included, and drops the draw commands queued
    // for them. The engine context calls it first when it ends.
    void endScenes();

    // Used by transitions.
    void setNextScene(Scene* scene);
    // Whether the scene being replaced is cleaned up when it leaves (true
    // for replace and pop, false for push, whose scene comes back later).
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

private:
    void applyNextScene();
    // The canvases' copies brought up to date at the end of a frame.
    void keepCanvasCopiesCurrent();

    GLView* m_pView = nullptr;
    Scene* m_pRunningScene = nullptr;
    Scene* m_pNextScene = nullptr;
    std::vector<Scene*> m_sceneStack;  // retained
    double m_animationInterval = 1.0 / 60.0;
    bool m_stopped = false;
    bool m_ended = false;
    bool m_displayStats = false;
    unsigned int m_statsSceneCalls = 0;  // draw calls of the last frame, the overlay's not counted
    bool m_sendCleanupToScene = false;
    // Set when a scene change completes: at the end of that frame, once the
    // outgoing scene is gone, the cached pictures nobody uses are dropped.
    bool m_dropUnusedTextures = false;
    int m_canvasCopyMaxAge = 0;
    bool m_frameRequested = true;  // the first frame is always drawn
};

}  // namespace eng
