// Rebuilding the engine's GL objects after the context was lost: the
// renderer's own, then those of the modules above through their hooks.
#include "engine/renderer/ContextLoss.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

namespace {
unsigned s_generation = 0;

std::vector<ContextLossHook>& hooks() {
    static std::vector<ContextLossHook> s_hooks;
    return s_hooks;
}

// Runs the restore of every hook of one stage, noting the counts for the
// log line.
void restoreStage(ContextLossStage stage, std::string& counts) {
    for (const ContextLossHook& h : hooks()) {
        if (h.stage != stage || !h.restore) continue;
        counts += ", " + std::to_string(h.restore()) + " " + h.what;
    }
}
bool sameHook(const ContextLossHook& a, const ContextLossHook& b) { return a.restore == b.restore && a.save == b.save; }
}  // namespace

unsigned contextGeneration() { return s_generation; }

void addContextLossHook(const ContextLossHook& hook) {
    for (const ContextLossHook& h : hooks())
        if (sameHook(h, hook)) return;
    hooks().push_back(hook);
}

void removeContextLossHook(const ContextLossHook& hook) {
    std::vector<ContextLossHook>& all = hooks();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const ContextLossHook& h) { return sameHook(h, hook); }),
              all.end());
}

void saveForContextLoss() {
    // Queued drawing reaches the canvases before they are read.
    Renderer::getInstance()->render();
    for (const ContextLossHook& h : hooks())
        if (h.save) h.save();
}

void recoverFromContextLoss() {
    ++s_generation;
    Renderer::getInstance()->forgetGLObjects();
    // Programs first: labels and canvases make sprites that look them up.
    const int programs = GLProgram::relinkAllAfterContextLoss();
    std::string before, after;
    restoreStage(ContextLossStage::kBeforeTextures, before);
    const int textures = Texture2D::restoreAllAfterContextLoss();
    restoreStage(ContextLossStage::kAfterTextures, after);
    log("GL context lost: rebuilt %d programs, %d textures%s%s", programs, textures, before.c_str(), after.c_str());
}

}  // namespace eng
