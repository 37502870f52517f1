// Rebuilding the engine's GL objects after the context was lost.
#include "renderer/ContextLoss.h"

#include "core/Director.h"
#include "core/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/RenderTexture.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "ui/Text.h"

namespace eng {

namespace {
unsigned s_generation = 0;
}  // namespace

unsigned contextGeneration() { return s_generation; }

void saveForContextLoss() {
    // Queued drawing reaches the canvases before they are read.
    Director::getInstance()->getRenderer()->render();
    RenderTexture::saveAllForContextLoss();
}

void recoverFromContextLoss() {
    ++s_generation;
    Director::getInstance()->getRenderer()->forgetGLObjects();
    // Programs first: labels and canvases make sprites that look them up.
    const int programs = GLProgram::relinkAllAfterContextLoss();
    const int labels = ui::Text::renderAllAfterContextLoss();
    const int textures = Texture2D::restoreAllAfterContextLoss();
    const int canvases = RenderTexture::restoreAllAfterContextLoss();
    log("GL context lost: rebuilt %d programs, %d textures, %d text labels, %d canvases", programs, textures,
        labels, canvases);
}

}  // namespace eng
