// The engine context: one object, created and owned by the host, holding
// every engine-wide service (director, scheduler, action manager, event
// dispatcher, renderer, texture and program caches, file utilities, the
// store, notification centre, layout reader, armature data, audio engine
// and the release pool) and ending them in a safe order.
//
// X::getInstance() is the current context's X: each service's own module
// keeps a current instance (engine/core/CurrentInstance.h) that the context
// sets when it is made current and clears when it ends, so a low module
// reaches its services without knowing this one. create() makes the new
// context current; ending the current context makes the newest one still
// alive current again (none when it was the last). With no context current,
// getInstance() reports the programming error and answers with a stand-in.
//
// Ending, in order: every scene leaves the stage and the queued draw
// commands go, the release pool is drained, listeners, actions and timers
// go, then audio, layouts, armature data, notifications, textures, programs
// and the renderer (a GL context must still be current), the director with
// its view, and last the store, the file utilities and the pool.
#pragma once
#include <memory>

namespace eng {

class ActionManager;
class Application;
class ArmatureDataManager;
class AudioEngine;
class AutoreleasePool;
class Director;
class EventDispatcher;
class FileUtils;
class GLProgramCache;
class NotificationCenter;
class Renderer;
class Scheduler;
class TextureCache;
class UserDefault;
namespace ui {
class LayoutReader;
}

class EngineContext {
public:
    // A new context with fresh services, made current; null (with a log
    // line) when it could not be made.
    static std::unique_ptr<EngineContext> create();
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

    Director* getDirector() const { return m_pDirector; }
    Scheduler* getScheduler() const { return m_pScheduler; }
    ActionManager* getActionManager() const { return m_pActionManager; }
    EventDispatcher* getEventDispatcher() const { return m_pEventDispatcher; }
    Renderer* getRenderer() const { return m_pRenderer; }
    TextureCache* getTextureCache() const { return m_pTextureCache; }
    GLProgramCache* getProgramCache() const { return m_pProgramCache; }
    FileUtils* getFileUtils() const { return m_pFileUtils; }
    UserDefault* getUserDefault() const { return m_pUserDefault; }
    NotificationCenter* getNotificationCenter() const { return m_pNotificationCenter; }
    ui::LayoutReader* getLayoutReader() const { return m_pLayoutReader; }
    ArmatureDataManager* getArmatureDataManager() const { return m_pArmatureDataManager; }
    AudioEngine* getAudioEngine() const { return m_pAudioEngine; }
    AutoreleasePool* getReleasePool() const { return m_pReleasePool; }

private:
    EngineContext() = default;
    bool init();
    void install() const;
    static void uninstall();
    static void installServices(const EngineContext* context);
    // Releases what the pool holds until it stays empty (releasing may
    // autorelease more).
    void drainPool() const;

    AutoreleasePool* m_pReleasePool = nullptr;
    FileUtils* m_pFileUtils = nullptr;
    UserDefault* m_pUserDefault = nullptr;
    NotificationCenter* m_pNotificationCenter = nullptr;
    Scheduler* m_pScheduler = nullptr;
    ActionManager* m_pActionManager = nullptr;
    EventDispatcher* m_pEventDispatcher = nullptr;
    Renderer* m_pRenderer = nullptr;
    TextureCache* m_pTextureCache = nullptr;
    GLProgramCache* m_pProgramCache = nullptr;
    ui::LayoutReader* m_pLayoutReader = nullptr;
    ArmatureDataManager* m_pArmatureDataManager = nullptr;
    AudioEngine* m_pAudioEngine = nullptr;
    Director* m_pDirector = nullptr;
    Application* m_pApplication = nullptr;
};

}  // namespace eng
