// Where the read-only content comes from: a directory on disk (desktop,
// headless), the package's asset manager (Android) or the browser's virtual
// file system. FileUtils resolves names against its search paths and then
// reads through the installed source; nothing else in the engine opens a
// content file by path.
//
// Names given to a source are the resolved names FileUtils hands out
// (absolute paths for the directory source, package-relative names for an
// asset manager). Every operation is safe to call from any thread that does
// not also change the installed source or its content folders.
//
// A source reads only inside its content folders, whoever asks: the search
// paths FileUtils gives it (or the package root, "", when there are none),
// and the folders where the game reads back what it wrote itself. A
// name inside is a folder followed by a safe relative name (see
// isSafeRelativeName); any other name is refused with a log line saying it
// "leaves the content folders", before anything is opened.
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

    // The folders names must lie in: absolute directories, or "" for names
    // relative to the package root (or working directory). None: "" alone.
    void setContentRoots(const std::vector<std::string>& roots);
    // Whether name lies inside one of the content folders.
    bool isInside(const std::string& name) const;
    // A name that stays below whatever folder it is taken against: not
    // empty, not absolute, no ".." part, no backslash (a separator to some
    // readers), no colon (drive letters, URL schemes) and no control
    // character. Readers that join a name to a folder of their own check it
    // with this first.
    static bool isSafeRelativeName(const std::string& name);

    // True when name is a readable regular file (not a directory).
    bool exists(const std::string& name) const;
    // Size in bytes, or -1 when it cannot be read.
    long long size(const std::string& name) const;
    // The whole file; false (out emptied) when missing, not a regular file,
    // unreadable, or larger than maxBytes.
    bool readAll(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes = kDefaultMaxBytes) const;

    // No single content file of the game comes near this; a larger one is
    // refused instead of exhausting memory.
    static constexpr size_t kDefaultMaxBytes = size_t(256) << 20;

protected:
    // What each source does with a name already found inside.
    virtual bool fileExists(const std::string& name) const = 0;
    virtual long long fileSize(const std::string& name) const = 0;
    virtual bool readFile(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const = 0;

private:
    bool admits(const std::string& name) const;  // isInside, logged when not

    std::vector<std::string> m_roots{std::string()};
};

// Plain files under the host's file system.
std::unique_ptr<AssetSource> makeDirectoryAssetSource();

}  // namespace eng
