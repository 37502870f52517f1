// The engine's side of a lost GL context. A host calls these through the
// host contract: saveForContextLoss() while the old context is still
// current (going to the background), recoverFromContextLoss() once a new
// context is current. Every GL object the engine owns (buffers, programs,
// cached textures, text labels, canvases) is rebuilt from what it keeps on
// the CPU side; a name is never trusted to have survived, since a new
// context hands out the same names again.
#pragma once

namespace eng {

// Canvases read their pixels back so they can be restored later.
void saveForContextLoss();
// The previous context and everything in it are gone; a new one is current.
void recoverFromContextLoss();

}  // namespace eng
