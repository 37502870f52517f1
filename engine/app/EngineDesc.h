// What a host hands the engine context it creates: where content comes
// from, where the game may write, and the audio and font backends. The
// context installs all of it before it is returned, so nothing of the
// engine is set up through process-wide slots and the first surface finds
// the engine complete.
//
// Backends and the asset source are given as makers: one description can
// make any number of contexts (a test that starts the engine again on the
// same store), each with backends of its own. A maker left empty, or one
// that makes nothing, leaves the default: plain files for the asset
// source, silence for audio, no text for fonts.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AssetSource;
class AudioBackend;
class FontBackend;

struct EngineDesc {
    std::function<std::unique_ptr<AssetSource>()> makeAssetSource;
    // Resolved in order; names a source sees are searchPath + "/" + name.
    std::vector<std::string> searchPaths;
    // The game's settings and temporary pictures; empty: the working
    // directory (logged once when first used).
    std::string writablePath;
    // Where the game's photos go; empty: the platform's pictures folder.
    std::string picturesPath;
    std::function<std::unique_ptr<AudioBackend>()> makeAudioBackend;
    std::function<std::unique_ptr<FontBackend>()> makeFontBackend;
    // Called after every flush of the settings store that reached the file
    // (a browser writes its file system back to persistent storage).
    std::function<void()> storeFlushed;
};

}  // namespace eng
