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
//   canvases             rebuilt from the pixels saved by
//                        saveForContextLoss() (or by the idle backup);
//                        without any, cleared, with a log line.
// Objects made after recoverFromContextLoss() are left alone.
#pragma once

namespace eng {

// Canvases read their pixels back so they can be restored later.
void saveForContextLoss();
// The previous context and everything in it are gone; a new one is current.
void recoverFromContextLoss();

// Counts the contexts the engine has lived in: 0 for the first, one more
// after every recovery. GL names are stamped with it, so an object never
// deletes a name that belonged to a lost context.
unsigned contextGeneration();

}  // namespace eng
