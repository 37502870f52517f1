// Resource search paths, whole-file reads, the writable directory and the
// host's photo folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Relative names are looked up under each search path in order. A
    // relative search path is made absolute against the working directory
    // when it is set, so every full path handed out is absolute.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    // Full path of an existing file, or "" when not found. Absolute paths
    // are returned as they are when they exist.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;  // with parents, mode 0755
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // Per-user data directory, ending in '/'. Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    // A folder the host chose for saved photos (the headless host's own,
    // under its writable directory); "" leaves the choice to the platform
    // services (the user's pictures folder on a desktop).
    const std::string& getPicturesPath() const { return m_picturesPath; }
    void setPicturesPath(const std::string& path) { m_picturesPath = path; }
    // Writes data to a temporary file beside path, syncs it and renames it
    // over path, so that readers see the old or the new file, never half.
    bool writeFileAtomically(const std::string& path, const void* data, size_t size) const;

private:
    std::vector<std::string> m_searchPaths;
    mutable std::string m_writablePath;
    std::string m_picturesPath;
};

}  // namespace eng
