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
#include "engine/canvas/RenderTexture.h"
#include "engine/canvas/UnsavedCanvases.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/fonts/FontBackend.h"
#include "engine/fonts/FontLibrary.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/renderer/ContextLossHooks.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/NodeCounters.h"
#include "engine/scene/NodeServices.h"
#include "engine/storage/AssetSource.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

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

std::unique_ptr<EngineContext> EngineContext::create(const EngineDesc& desc) {
    std::unique_ptr<EngineContext> context(new EngineContext());
    if (!context->init(desc)) {
        log("EngineContext: could not be made");
        return nullptr;
    }
    return context;
}

bool EngineContext::init(const EngineDesc& desc) {
    m_releasePool.reset(new AutoreleasePool());
    m_nodeCounters.reset(new NodeCounters());
    m_liveTextures.reset(new LiveSet<Texture2D>());
    m_livePrograms.reset(new LiveSet<GLProgram>());
    m_liveLabels.reset(new LiveSet<ui::Text>());
    m_liveCanvases.reset(new LiveSet<RenderTexture>());
    m_unsavedCanvases.reset(new UnsavedCanvases());
    // The modules above the renderer that keep GL objects of their own.
    m_contextLossHooks.reset(new ContextLossHooks());
    m_contextLossHooks->add(ui::Text::contextLossHook());
    m_contextLossHooks->add(RenderTexture::contextLossHook());
    m_fileUtils.reset(new FileUtils());
    m_userDefault.reset(new UserDefault());
    m_notificationCenter.reset(new NotificationCenter());
    m_scheduler.reset(new Scheduler());
    m_actionManager.reset(new ActionManager());
    ActionManager* actions = m_actionManager.get();
    m_scheduler->scheduleUpdate(
        [actions](float dt) { actions->update(dt); }, actions, kActionManagerPriority, false,
        [actions] { return actions->hasRunningActions() ? FrameNeed::kFull : FrameNeed::kNone; });
    m_eventDispatcher.reset(new EventDispatcher());
    m_renderer.reset(new Renderer());
    m_textureCache.reset(new TextureCache());
    m_programCache.reset(new GLProgramCache());
    m_layoutReader.reset(new ui::LayoutReader());
    m_armatureDataManager.reset(new ArmatureDataManager());
    m_audioEngine.reset(new AudioEngine());
    m_fontLibrary.reset(new FontLibrary());
    m_director.reset(new Director());
    liveContexts().push_back(this);
    makeCurrent();
    installDesc(desc);
    return true;
}

// What the host described, installed while the new context is current (a
// backend may reach the file utilities as it starts).
void EngineContext::installDesc(const EngineDesc& desc) {
    if (desc.makeAssetSource) {
        std::unique_ptr<AssetSource> source = desc.makeAssetSource();
        if (source) m_fileUtils->setAssetSource(std::move(source));
    }
    if (!desc.searchPaths.empty()) m_fileUtils->setSearchPaths(desc.searchPaths);
    if (!desc.writablePath.empty()) m_fileUtils->setWritablePath(desc.writablePath);
    if (!desc.picturesPath.empty()) m_fileUtils->setPicturesPath(desc.picturesPath);
    if (desc.storeFlushed) m_userDefault->setFlushListener(desc.storeFlushed);
    if (desc.makeFontBackend) m_fontLibrary->setBackend(desc.makeFontBackend());
    if (desc.makeAudioBackend) m_audioEngine->setBackend(desc.makeAudioBackend());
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
    CurrentInstance<AutoreleasePool>::set(c ? c->m_releasePool.get() : nullptr);
    CurrentInstance<FileUtils>::set(c ? c->m_fileUtils.get() : nullptr);
    CurrentInstance<UserDefault>::set(c ? c->m_userDefault.get() : nullptr);
    CurrentInstance<NotificationCenter>::set(c ? c->m_notificationCenter.get() : nullptr);
    CurrentInstance<Scheduler>::set(c ? c->m_scheduler.get() : nullptr);
    CurrentInstance<ActionManager>::set(c ? c->m_actionManager.get() : nullptr);
    CurrentInstance<EventDispatcher>::set(c ? c->m_eventDispatcher.get() : nullptr);
    CurrentInstance<Renderer>::set(c ? c->m_renderer.get() : nullptr);
    CurrentInstance<TextureCache>::set(c ? c->m_textureCache.get() : nullptr);
    CurrentInstance<GLProgramCache>::set(c ? c->m_programCache.get() : nullptr);
    CurrentInstance<ui::LayoutReader>::set(c ? c->m_layoutReader.get() : nullptr);
    CurrentInstance<ArmatureDataManager>::set(c ? c->m_armatureDataManager.get() : nullptr);
    CurrentInstance<AudioEngine>::set(c ? c->m_audioEngine.get() : nullptr);
    CurrentInstance<FontLibrary>::set(c ? c->m_fontLibrary.get() : nullptr);
    CurrentInstance<Director>::set(c ? c->m_director.get() : nullptr);
    CurrentInstance<NodeCounters>::set(c ? c->m_nodeCounters.get() : nullptr);
    CurrentInstance<ContextLossHooks>::set(c ? c->m_contextLossHooks.get() : nullptr);
    CurrentInstance<LiveSet<Texture2D>>::set(c ? c->m_liveTextures.get() : nullptr);
    CurrentInstance<LiveSet<GLProgram>>::set(c ? c->m_livePrograms.get() : nullptr);
    CurrentInstance<LiveSet<ui::Text>>::set(c ? c->m_liveLabels.get() : nullptr);
    CurrentInstance<LiveSet<RenderTexture>>::set(c ? c->m_liveCanvases.get() : nullptr);
    CurrentInstance<UnsavedCanvases>::set(c ? c->m_unsavedCanvases.get() : nullptr);
    // The node services: actions, listeners and the stage.
    CurrentInstance<NodeActions>::set(c ? c->m_actionManager.get() : nullptr);
    CurrentInstance<NodeListeners>::set(c ? c->m_eventDispatcher.get() : nullptr);
    CurrentInstance<Stage>::set(c ? c->m_director.get() : nullptr);
    if (c && c->m_pApplication) Application::setCurrent(c->m_pApplication);
}

void EngineContext::registerApplication(Application& app) {
    m_pApplication = &app;
    if (isCurrent()) Application::setCurrent(&app);
}

void EngineContext::drainPool() const {
    for (int round = 0; round < kMaxDrainRounds && m_releasePool->size() > 0; ++round) m_releasePool->clear();
    ENG_ASSERT(m_releasePool->size() == 0, "the release pool kept refilling while the engine context ended");
}

EngineContext::~EngineContext() {
    // Teardown code (a node's destructor, a scene's exit) reaches this
    // context's services through getInstance().
    EngineContext* previous = s_pCurrent;
    makeCurrent();

    // The stage first: scenes exit and are cleaned up while every service
    // they use is still there, and what they autoreleased goes with them.
    m_director->endScenes();
    drainPool();
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    drainPool();
    m_scheduler.reset();
    m_actionManager.reset();
    m_eventDispatcher.reset();
    m_audioEngine.reset();  // closes the backend's device
    m_layoutReader.reset();
    m_armatureDataManager.reset();
    m_notificationCenter.reset();
    // GL objects next, while the view's GL context is still current.
    m_textureCache->removeAllTextures();
    m_textureCache.reset();
    m_programCache->removeAll();
    m_programCache.reset();
    drainPool();
    m_renderer->releaseGLObjects();
    m_renderer.reset();
    m_director.reset();  // releases the view
    drainPool();
    // Labels that outlived their scenes are gone by now; the fonts go after.
    m_fontLibrary.reset();
    m_userDefault.reset();
    m_fileUtils.reset();
    // Objects still alive now (held past the context by their owner) leave
    // their sets; the sets go last.
    m_unsavedCanvases.reset();
    m_liveCanvases.reset();
    m_liveLabels.reset();
    m_livePrograms.reset();
    m_liveTextures.reset();
    m_contextLossHooks.reset();
    m_nodeCounters.reset();
    m_releasePool.reset();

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
