// Content read from the package through Android's asset manager. Names are
// package-relative ("studio/ui/popup.json"); the content folder is the
// package root, so an absolute name is refused before the manager sees it.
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
