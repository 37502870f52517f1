// Rebuilding the engine's GL objects after the context was lost.
#include "engine/renderer/ContextLoss.h"

#include "engine/core/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
unsigned s_generation = 0;
}  // namespace

unsigned contextGeneration() { return s_generation; }

void saveForContextLoss() {
    // Queued drawing reaches the canvases before they are read.
    Renderer::getInstance()->render();
    RenderTexture::saveAllForContextLoss();
}

void recoverFromContextLoss() {
    ++s_generation;
    Renderer::getInstance()->forgetGLObjects();
    // Programs first: labels and canvases make sprites that look them up.
    const int programs = GLProgram::relinkAllAfterContextLoss();
    const int labels = ui::Text::renderAllAfterContextLoss();
    const int textures = Texture2D::restoreAllAfterContextLoss();
    const int canvases = RenderTexture::restoreAllAfterContextLoss();
    log("GL context lost: rebuilt %d programs, %d textures, %d text labels, %d canvases", programs, textures,
        labels, canvases);
}

}  // namespace eng
