// The engine's side of a lost GL context. A host calls these through the
// host contract: saveForContextLoss() while the old context is still
// current (going to the background), recoverFromContextLoss() once a new
// context is current. Every GL object the engine owns (buffers, programs,
// cached textures, text labels, canvases) is rebuilt from what it keeps on
// the CPU side; a name is never trusted to have survived, since a new
// context hands out the same names again.
//
// What comes back from where:
//   renderer buffers     made again on the next render;
//   programs             linked again in place from the sources they keep,
//                        with their uniform stores;
//   textures             pictures decoded again from their files, textures
//                        made from memory uploaded again from the copy they
//                        keep;
//   text labels          rendered again;
//   canvases             rebuilt from the copy each keeps current (after
//                        every change, at the latest by
//                        saveForContextLoss()), and what their owners draw
//                        again; drawing neither copied nor redrawn is lost,
//                        with a log line.
// Objects made after recoverFromContextLoss() are left alone.
//
// The renderer rebuilds its own objects (buffers, programs, textures). The
// modules above it that keep GL objects of their own (text labels,
// canvases) add a hook when the program starts (a static in the module's
// source); the renderer calls the hooks and knows nothing else of those
// modules.
#pragma once

namespace eng {

// When a hook's restore runs, relative to the renderer's textures.
enum class ContextLossStage {
    // Before the textures: for objects that draw their textures anew, so
    // that the texture restore leaves those (now current) textures alone.
    kBeforeTextures,
    // After the textures: for objects rebuilt from a copy they keep.
    kAfterTextures,
};

struct ContextLossHook {
    const char* what = "";  // what restore counts, for the log line ("canvases")
    ContextLossStage stage = ContextLossStage::kAfterTextures;
    void (*save)() = nullptr;    // in saveForContextLoss(), after queued drawing is rendered; may be null
    int (*restore)() = nullptr;  // in recoverFromContextLoss(); returns how many came back
};

// Adds a hook for the rest of the process. Hooks of one stage run in the
// order they were added; adding the same functions again does nothing.
// Safe to call from a static initialiser.
void addContextLossHook(const ContextLossHook& hook);
// Takes a hook out again (the one with the same functions), e.g. before the
// code its functions reach goes away.
void removeContextLossHook(const ContextLossHook& hook);

// Canvases read their pixels back so they can be restored later (the
// hooks' save functions).
void saveForContextLoss();
// The previous context and everything in it are gone; a new one is current.
void recoverFromContextLoss();

// Counts the contexts the engine has lived in: 0 for the first, one more
// after every recovery. GL names are stamped with it, so an object never
// deletes a name that belonged to a lost context.
unsigned contextGeneration();

}  // namespace eng
