// The engine context: making the services, installing them as the current
// ones, and ending them in a safe order.
#include "engine/app/EngineContext.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/app/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/NodeServices.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/LayoutReader.h"

namespace eng {

namespace {
// Actions advance before every other per-frame update.
constexpr int kActionManagerPriority = INT_MIN;
// Releasing may autorelease more; a chain longer than this is a fault.
constexpr int kMaxDrainRounds = 64;

EngineContext* s_pCurrent = nullptr;
// Every context alive, oldest first: ending the current one makes the
// newest of the others current.
std::vector<EngineContext*>& liveContexts() {
    static std::vector<EngineContext*> s_live;
    return s_live;
}
}  // namespace

std::unique_ptr<EngineContext> EngineContext::create() {
    std::unique_ptr<EngineContext> context(new EngineContext());
    if (!context->init()) {
        log("EngineContext: could not be made");
        return nullptr;
    }
    return context;
}

bool EngineContext::init() {
    m_pReleasePool = new AutoreleasePool();
    m_pFileUtils = new FileUtils();
    m_pUserDefault = new UserDefault();
    m_pNotificationCenter = new NotificationCenter();
    m_pScheduler = new Scheduler();
    m_pActionManager = new ActionManager();
    ActionManager* actions = m_pActionManager;
    m_pScheduler->scheduleUpdate(
        [actions](float dt) { actions->update(dt); }, actions, kActionManagerPriority, false,
        [actions] { return actions->hasRunningActions() ? FrameNeed::kFull : FrameNeed::kNone; });
    m_pEventDispatcher = new EventDispatcher();
    m_pRenderer = new Renderer();
    m_pTextureCache = new TextureCache();
    m_pProgramCache = new GLProgramCache();
    m_pLayoutReader = new ui::LayoutReader();
    m_pArmatureDataManager = new ArmatureDataManager();
    m_pAudioEngine = new AudioEngine();
    m_pDirector = new Director();
    liveContexts().push_back(this);
    makeCurrent();
    return true;
}

EngineContext* EngineContext::getCurrent() { return s_pCurrent; }

void EngineContext::makeCurrent() {
    s_pCurrent = this;
    install();
}

void EngineContext::install() const { installServices(this); }

void EngineContext::uninstall() { installServices(nullptr); }

// Sets every current instance to the context's service, or to none.
void EngineContext::installServices(const EngineContext* c) {
    CurrentInstance<AutoreleasePool>::set(c ? c->m_pReleasePool : nullptr);
    CurrentInstance<FileUtils>::set(c ? c->m_pFileUtils : nullptr);
    CurrentInstance<UserDefault>::set(c ? c->m_pUserDefault : nullptr);
    CurrentInstance<NotificationCenter>::set(c ? c->m_pNotificationCenter : nullptr);
    CurrentInstance<Scheduler>::set(c ? c->m_pScheduler : nullptr);
    CurrentInstance<ActionManager>::set(c ? c->m_pActionManager : nullptr);
    CurrentInstance<EventDispatcher>::set(c ? c->m_pEventDispatcher : nullptr);
    CurrentInstance<Renderer>::set(c ? c->m_pRenderer : nullptr);
    CurrentInstance<TextureCache>::set(c ? c->m_pTextureCache : nullptr);
    CurrentInstance<GLProgramCache>::set(c ? c->m_pProgramCache : nullptr);
    CurrentInstance<ui::LayoutReader>::set(c ? c->m_pLayoutReader : nullptr);
    CurrentInstance<ArmatureDataManager>::set(c ? c->m_pArmatureDataManager : nullptr);
    CurrentInstance<AudioEngine>::set(c ? c->m_pAudioEngine : nullptr);
    CurrentInstance<Director>::set(c ? c->m_pDirector : nullptr);
    // The node services: actions, listeners and the stage.
    CurrentInstance<NodeActions>::set(c ? c->m_pActionManager : nullptr);
    CurrentInstance<NodeListeners>::set(c ? c->m_pEventDispatcher : nullptr);
    CurrentInstance<Stage>::set(c ? c->m_pDirector : nullptr);
    if (c && c->m_pApplication) Application::setCurrent(c->m_pApplication);
}

void EngineContext::registerApplication(Application& app) {
    m_pApplication = &app;
    if (isCurrent()) Application::setCurrent(&app);
}

void EngineContext::drainPool() const {
    for (int round = 0; round < kMaxDrainRounds && m_pReleasePool->size() > 0; ++round) m_pReleasePool->clear();
    ENG_ASSERT(m_pReleasePool->size() == 0, "the release pool kept refilling while the engine context ended");
}

EngineContext::~EngineContext() {
    // Teardown code (a node's destructor, a scene's exit) reaches this
    // context's services through getInstance().
    EngineContext* previous = s_pCurrent;
    makeCurrent();

    // The stage first: scenes exit and are cleaned up while every service
    // they use is still there, and what they autoreleased goes with them.
    m_pDirector->endScenes();
    drainPool();
    m_pEventDispatcher->removeAllEventListeners();
    m_pActionManager->removeAllActions();
    drainPool();
    m_pScheduler->release();
    m_pActionManager->release();
    m_pEventDispatcher->release();
    delete m_pAudioEngine;  // closes the backend's device
    delete m_pLayoutReader;
    delete m_pArmatureDataManager;
    delete m_pNotificationCenter;
    // GL objects next, while the view's GL context is still current.
    m_pTextureCache->removeAllTextures();
    delete m_pTextureCache;
    m_pProgramCache->removeAll();
    delete m_pProgramCache;
    drainPool();
    m_pRenderer->releaseGLObjects();
    delete m_pRenderer;
    delete m_pDirector;  // releases the view
    drainPool();
    delete m_pUserDefault;
    delete m_pFileUtils;
    delete m_pReleasePool;

    auto& live = liveContexts();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (Application::getInstance() == m_pApplication) Application::setCurrent(nullptr);
    uninstall();
    s_pCurrent = nullptr;
    // Another context that was current before stays so; ending the current
    // one hands over to the newest left.
    EngineContext* next = previous != this ? previous : (live.empty() ? nullptr : live.back());
    if (next) next->makeCurrent();
}

}  // namespace eng
