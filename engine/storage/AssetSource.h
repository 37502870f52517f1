// Where the read-only content comes from: a directory on disk (desktop,
// headless), the package's asset manager (Android) or the browser's virtual
// file system. FileUtils resolves names against its search paths and then
// reads through the installed source; nothing else in the engine opens a
// content file by path.
//
// Names given to a source are the resolved names FileUtils hands out
// (absolute paths for the directory source, package-relative names for an
// asset manager). Every operation is safe to call from any thread that does
// not also change the installed source.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // True when name is a readable regular file (not a directory).
    virtual bool exists(const std::string& name) const = 0;
    // Size in bytes, or -1 when it cannot be read.
    virtual long long size(const std::string& name) const = 0;
    // The whole file; false (out emptied) when missing, not a regular file,
    // unreadable, or larger than maxBytes.
    virtual bool readAll(const std::string& name, std::vector<uint8_t>& out,
                         size_t maxBytes = kDefaultMaxBytes) const = 0;

    // No single content file of the game comes near this; a larger one is
    // refused instead of exhausting memory.
    static constexpr size_t kDefaultMaxBytes = size_t(256) << 20;
};

// Plain files under the host's file system.
std::unique_ptr<AssetSource> makeDirectoryAssetSource();

}  // namespace eng
