// Resource search paths, content reads through the installed asset source,
// the writable directory and the host's photo folder.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/AssetSource.h"

namespace eng {

class FileUtils {
public:
    // Made by the engine context; getInstance() is the current context's.
    FileUtils();
    static FileUtils* getInstance();

    // Where content is read from; the host installs its own before launch
    // (plain files until then). Null restores the plain-file source.
    void setAssetSource(std::unique_ptr<AssetSource> source);
    const AssetSource& getAssetSource() const { return *m_source; }

    // Relative names are looked up under each search path in order. A
    // relative search path is made absolute against the working directory
    // when it is set, so every full path handed out is absolute. The search
    // paths are the asset source's content folders: a name that leaves
    // them ("../x", "/etc/x", "a\\..\\x") is found nowhere and never read.
    // Full paths into the writable directory and the photo folder (files
    // the game wrote) are read as before.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    // Full name of an existing content file as the asset source knows it,
    // or "" when not found. Absolute paths inside a search path are
    // returned as they are when they exist.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Size in bytes of a content file, -1 when there is none.
    long long getFileSize(const std::string& filename) const;
    // The whole content file, empty (with a log line) when missing, not a
    // regular file, unreadable or over the asset source's size cap.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // The writable side is the host's file system, not the asset source.
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;  // with parents, mode 0755
    // The directory the host set, ending in '/'; created when missing. A
    // program that never sets one gets the working directory (logged once).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    // A folder the host chose for saved photos (the headless host's own,
    // under its writable directory); "" leaves the choice to the platform
    // services (the user's pictures folder on a desktop).
    const std::string& getPicturesPath() const { return m_picturesPath; }
    void setPicturesPath(const std::string& path) {
        m_picturesPath = path;
        updateContentRoots();
    }
    // Writes data to a temporary file beside path, syncs it and renames it
    // over path, so that readers see the old or the new file, never half.
    // A path that exists but is not a regular file (a directory, a FIFO, a
    // symbolic link, a device) is left as it is and the write refused.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size) const;
    // Removes what interrupted writes of path left beside it: files named
    // exactly like writeFileAtomically's temporaries ("<path>.tmp.XXXXXX")
    // that no writer holds any more (HeldTemporary), nothing else. Returns
    // how many were removed.
    int removeStaleTemporaries(const std::string& path) const;

    enum class ReadStatus { kOk, kMissing, kNotRegular, kTooLarge, kFailed };
    // Reads a file of the writable directory whole, without following a
    // symbolic link, without blocking on a FIFO and without reading past
    // maxBytes, so that whatever lies at the path cannot stall or exhaust
    // the program.
    ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& out) const;
    static const char* describe(ReadStatus status);

private:
    // The source reads inside the search paths, and the writable and photo
    // folders for what the game wrote there itself.
    void updateContentRoots();

    std::unique_ptr<AssetSource> m_source;
    std::vector<std::string> m_searchPaths;
    mutable std::string m_writablePath;
    std::string m_picturesPath;
};

}  // namespace eng
