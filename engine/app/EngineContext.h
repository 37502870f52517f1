// The engine context: one object, created and owned by the host, holding
// every engine-wide service (director, scheduler, action manager, event
// dispatcher, renderer, texture and program caches, file utilities, the
// store, notification centre, layout reader, armature data, audio engine,
// font library and the release pool) and ending them in a safe order.
//
// create(desc) installs what the host describes (asset source, search
// paths, writable path, audio and font backends, engine/app/EngineDesc.h)
// before it returns, so a host fills in nothing afterwards.
//
// X::getInstance() is the current context's X: each service's own module
// keeps a current instance (engine/core/CurrentInstance.h) that the context
// sets when it is made current and clears when it ends, so a low module
// reaches its services without knowing this one. create() makes the new
// context current; ending the current context makes the newest one still
// alive current again (none when it was the last). With no context current,
// getInstance() reports the programming error (engine/core/CurrentInstance.h
// says what happens then).
//
// Ending, in order: every scene leaves the stage and the queued draw
// commands go, the release pool is drained, listeners, actions and timers
// go, then audio, layouts, armature data, notifications, textures, programs,
// labels' fonts and the renderer (a GL context must still be current), the
// director with its view, and last the store, the file utilities and the
// pool.
#pragma once
#include <memory>

#include "engine/app/EngineDesc.h"
#include "engine/core/Ref.h"

namespace eng {

class ActionManager;
class Application;
class ArmatureDataManager;
class AudioEngine;
class AutoreleasePool;
class Director;
class EventDispatcher;
class FileUtils;
class ContextLossHooks;
class FontLibrary;
class GLProgram;
template <class T>
class LiveSet;
struct NodeCounters;
class RenderTexture;
class Texture2D;
class GLProgramCache;
class NotificationCenter;
class Renderer;
class Scheduler;
class TextureCache;
class UnsavedCanvases;
class UserDefault;
namespace ui {
class LayoutReader;
class Text;
}

class EngineContext {
public:
    // A new context with fresh services and what desc describes installed,
    // made current; null (with a log line) when it could not be made.
    static std::unique_ptr<EngineContext> create(const EngineDesc& desc = EngineDesc());
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    static EngineContext* getCurrent();
    void makeCurrent();
    bool isCurrent() const { return getCurrent() == this; }

    // The application the host runs with this context: Application's own
    // getInstance() answers it while the context is current. The context
    // does not own it.
    void registerApplication(Application& app);
    Application* getApplication() const { return m_pApplication; }

    // This context's services, current or not. Code that runs inside the
    // engine reaches the current context's through X::getInstance() (the one
    // door, docs/conventions.md); these are for the host and for tests that
    // hold more than one context.
    Director* getDirector() const { return m_director.get(); }
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    Renderer* getRenderer() const { return m_renderer.get(); }
    TextureCache* getTextureCache() const { return m_textureCache.get(); }
    GLProgramCache* getProgramCache() const { return m_programCache.get(); }
    FileUtils* getFileUtils() const { return m_fileUtils.get(); }
    UserDefault* getUserDefault() const { return m_userDefault.get(); }
    NotificationCenter* getNotificationCenter() const { return m_notificationCenter.get(); }
    ui::LayoutReader* getLayoutReader() const { return m_layoutReader.get(); }
    ArmatureDataManager* getArmatureDataManager() const { return m_armatureDataManager.get(); }
    AudioEngine* getAudioEngine() const { return m_audioEngine.get(); }
    FontLibrary* getFontLibrary() const { return m_fontLibrary.get(); }
    AutoreleasePool* getReleasePool() const { return m_releasePool.get(); }

private:
    EngineContext() = default;
    bool init(const EngineDesc& desc);
    void installDesc(const EngineDesc& desc);
    void install() const;
    static void uninstall();
    static void installServices(const EngineContext* context);
    // Releases what the pool holds until it stays empty (releasing may
    // autorelease more).
    void drainPool() const;

    // Owned; ended one by one in the destructor, in the order it gives.
    std::unique_ptr<AutoreleasePool> m_releasePool;
    std::unique_ptr<FileUtils> m_fileUtils;
    std::unique_ptr<UserDefault> m_userDefault;
    std::unique_ptr<NotificationCenter> m_notificationCenter;
    RefOwner<Scheduler> m_scheduler;
    RefOwner<ActionManager> m_actionManager;
    RefOwner<EventDispatcher> m_eventDispatcher;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<TextureCache> m_textureCache;
    std::unique_ptr<GLProgramCache> m_programCache;
    std::unique_ptr<ui::LayoutReader> m_layoutReader;
    std::unique_ptr<ArmatureDataManager> m_armatureDataManager;
    std::unique_ptr<AudioEngine> m_audioEngine;
    std::unique_ptr<FontLibrary> m_fontLibrary;
    std::unique_ptr<Director> m_director;
    // What would otherwise be kept for the whole process: the nodes'
    // counters, the context-loss hooks, the live objects walked after a
    // lost GL context and the canvases waiting for their copy.
    std::unique_ptr<NodeCounters> m_nodeCounters;
    std::unique_ptr<ContextLossHooks> m_contextLossHooks;
    std::unique_ptr<LiveSet<Texture2D>> m_liveTextures;
    std::unique_ptr<LiveSet<GLProgram>> m_livePrograms;
    std::unique_ptr<LiveSet<ui::Text>> m_liveLabels;
    std::unique_ptr<LiveSet<RenderTexture>> m_liveCanvases;
    // The canvases whose copy lacks a change, copied at the end of a frame.
    std::unique_ptr<UnsavedCanvases> m_unsavedCanvases;
    Application* m_pApplication = nullptr;  // not owned
};

}  // namespace eng
