// Content read from the package through Android's asset manager. Names are
// package-relative ("studio/ui/popup.json"); absolute names (files the game
// wrote under its writable path) are read from the file system.
#pragma once
#include <memory>

#include "engine/storage/AssetSource.h"

struct AAssetManager;

namespace eng {
namespace android_host {

// The manager must stay valid while the source is installed: the Java side
// keeps its AssetManager object alive (a global reference held by the glue).
std::unique_ptr<AssetSource> makeAssetManagerSource(AAssetManager* manager);

}  // namespace android_host
}  // namespace eng
