// Resource lookup and content reads through the asset source, the writable
// directory and atomic writes.
#include "storage/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Log.h"

namespace eng {

namespace {
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string withTrailingSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

std::string parentDirectory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A relative directory taken against the working directory, so that the
// full paths made from it can be looked up again (a picture's full path is
// resolved once more when it is decoded) without the search path being
// prepended a second time.
std::string absoluteDirectory(const std::string& dir) {
    if (dir.empty() || dir.front() == '/') return dir;
    std::string rel = dir;
    while (rel.size() >= 2 && rel.compare(0, 2, "./") == 0) rel.erase(0, 2);
    if (rel == ".") rel.clear();
    std::vector<char> buf(4096);
    if (!::getcwd(buf.data(), buf.size())) return dir;
    return joinPath(buf.data(), rel);
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* s_instance = new FileUtils();
    return s_instance;
}

FileUtils::FileUtils() : m_source(makeDirectoryAssetSource()) {}

void FileUtils::setAssetSource(std::unique_ptr<AssetSource> source) {
    m_source = source ? std::move(source) : makeDirectoryAssetSource();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const auto& p : paths) m_searchPaths.push_back(absoluteDirectory(p));
}

void FileUtils::addSearchPath(const std::string& given, bool front) {
    const std::string path = absoluteDirectory(given);
    for (const auto& p : m_searchPaths)
        if (p == path) return;
    if (front) m_searchPaths.insert(m_searchPaths.begin(), path);
    else m_searchPaths.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename.front() == '/') return m_source->exists(filename) ? filename : "";
    for (const auto& dir : m_searchPaths) {
        std::string candidate = joinPath(dir, filename);
        if (m_source->exists(candidate)) return candidate;
    }
    // Without search paths, relative names are taken as they are (the
    // working directory, or the root of a package).
    if (m_searchPaths.empty() && m_source->exists(filename)) return filename;
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

long long FileUtils::getFileSize(const std::string& filename) const {
    const std::string full = fullPathForFilename(filename);
    return full.empty() ? -1 : m_source->size(full);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    if (isDirectoryExist(path)) return true;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        size_t next = path.find('/', pos + 1);
        partial = path.substr(0, next);
        if (!partial.empty() && partial != "/" && !isDirectoryExist(partial)) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                log("FileUtils: cannot create directory %s: %s", partial.c_str(), std::strerror(errno));
                return false;
            }
        }
        pos = next;
    }
    return isDirectoryExist(path);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        log("FileUtils: file not found: %s", filename.c_str());
        return {};
    }
    std::vector<uint8_t> data;
    if (!m_source->readAll(full, data)) {
        log("FileUtils: cannot read %s", full.c_str());
        return {};
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

std::string FileUtils::getWritablePath() const {
    if (m_writablePath.empty()) {
        log("FileUtils: no writable path set by the host; using the working directory");
        m_writablePath = "./";
    }
    if (!isDirectoryExist(m_writablePath)) createDirectory(m_writablePath);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = withTrailingSlash(path);
    if (!m_writablePath.empty() && !isDirectoryExist(m_writablePath)) createDirectory(m_writablePath);
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) const {
    if (path.empty() || (size > 0 && !data)) {
        log("FileUtils: nothing to write");
        return false;
    }
    // A unique temporary beside the target: a leftover from an interrupted
    // write is never read, and never renamed over the real file.
    std::string tmpl = path + ".tmp.XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const std::string tmp(name.data());
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        log("FileUtils: writing %s failed: %s", path.c_str(), std::strerror(savedErrno));
        return false;
    }
    // Make the rename itself durable.
    int dirFd = ::open(parentDirectory(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace eng
