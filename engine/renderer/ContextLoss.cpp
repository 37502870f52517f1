// Rebuilding the engine's GL objects after the context was lost: the
// renderer's own, then those of the modules above through their hooks, and
// the context's list of those hooks.
#include "engine/renderer/ContextLoss.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/renderer/ContextLossHooks.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

namespace {
// Counts GL contexts, not engine contexts: a name is stamped with the GL
// context it was made in, whichever engine context made it.
unsigned s_generation = 0;

// Runs the restore of every hook of one stage, noting the counts for the
// log line.
void restoreStage(const std::vector<ContextLossHook>& hooks, ContextLossStage stage, std::string& counts) {
    for (const ContextLossHook& h : hooks) {
        if (h.stage != stage || !h.restore) continue;
        counts += ", " + std::to_string(h.restore()) + " " + h.what;
    }
}
bool sameHook(const ContextLossHook& a, const ContextLossHook& b) { return a.restore == b.restore && a.save == b.save; }
}  // namespace

ContextLossHooks* ContextLossHooks::getInstance() {
    return CurrentInstance<ContextLossHooks>::get("ContextLossHooks");
}

void ContextLossHooks::add(const ContextLossHook& hook) {
    for (const ContextLossHook& h : m_hooks)
        if (sameHook(h, hook)) return;
    m_hooks.push_back(hook);
}

void ContextLossHooks::remove(const ContextLossHook& hook) {
    m_hooks.erase(
        std::remove_if(m_hooks.begin(), m_hooks.end(), [&](const ContextLossHook& h) { return sameHook(h, hook); }),
        m_hooks.end());
}

unsigned contextGeneration() { return s_generation; }

void addContextLossHook(const ContextLossHook& hook) { ContextLossHooks::getInstance()->add(hook); }

void removeContextLossHook(const ContextLossHook& hook) { ContextLossHooks::getInstance()->remove(hook); }

void saveForContextLoss() {
    // Queued drawing reaches the canvases before they are read.
    Renderer::getInstance()->render();
    // A copy: a hook may add or take out hooks.
    const std::vector<ContextLossHook> hooks = ContextLossHooks::getInstance()->all();
    for (const ContextLossHook& h : hooks)
        if (h.save) h.save();
}

void recoverFromContextLoss() {
    ++s_generation;
    Renderer::getInstance()->forgetGLObjects();
    // Programs first: labels and canvases make sprites that look them up.
    const int programs = GLProgram::relinkAllAfterContextLoss();
    const std::vector<ContextLossHook> hooks = ContextLossHooks::getInstance()->all();
    std::string before, after;
    restoreStage(hooks, ContextLossStage::kBeforeTextures, before);
    const int textures = Texture2D::restoreAllAfterContextLoss();
    restoreStage(hooks, ContextLossStage::kAfterTextures, after);
    log("GL context lost: rebuilt %d programs, %d textures%s%s", programs, textures, before.c_str(), after.c_str());
}

}  // namespace eng
