// Resource lookup and content reads through the asset source, the writable
// directory and atomic writes.
#include "engine/storage/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/storage/HeldTemporary.h"

namespace eng {

namespace {
// Turns resource names into full paths by trying the search directories in order, then reads the
// content through the installed asset source; an empty path stands for not found. Directories,
// atomic writes and capped reads of regular files skip that lookup and use the host's file system
// with the path as given. A write fills a temporary file beside its target and renames it over,
// and the cleanup finds leftovers of interrupted writes by the same name pattern.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// An empty path stays empty; a slash added to it would make it the root directory.
std::string withTrailingSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

// For example, save.dat gives ".", /save.dat gives "/" and a/b/save.dat gives a/b.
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
    // Both "." and "./" end up empty here, so with /home/app as working directory the join gives
    // /home/app/.
    if (rel == ".") rel.clear();
    std::vector<char> buf(4096);
    if (!::getcwd(buf.data(), buf.size())) return dir;
    return joinPath(buf.data(), rel);
}

// Has to match the suffix spelled out in writeFileAtomically, or leftovers are no longer
// recognised.
constexpr const char* kTemporaryMark = ".tmp.";
constexpr size_t kTemporaryRandom = 6;  // the XXXXXX of mkstemp

// mkstemp fills its six places with letters and digits.
bool isTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporaryMark;
    // For save.dat the prefix save.dat.tmp. has 13 characters, so only names of exactly 19 pass;
    // save.dat.tmp.old is left alone.
    if (name.size() != prefix.size() + kTemporaryRandom || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() { return CurrentInstance<FileUtils>::get("FileUtils"); }

FileUtils::FileUtils() : m_source(makeDirectoryAssetSource()) {}

void FileUtils::setAssetSource(std::unique_ptr<AssetSource> source) {
    m_source = source ? std::move(source) : makeDirectoryAssetSource();
    updateContentRoots();
}

void FileUtils::updateContentRoots() {
    std::vector<std::string> roots = m_searchPaths;
    // What the game wrote itself (a photo, a canvas kept for the next
    // scene) is read back by its full path; nothing else outside the
    // search paths is.
    for (const std::string* own : {&m_writablePath, &m_picturesPath})
        if (!own->empty() && own->front() == '/') roots.push_back(*own);
    if (m_searchPaths.empty()) roots.insert(roots.begin(), std::string());
    m_source->setContentRoots(roots);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const auto& p : paths) m_searchPaths.push_back(absoluteDirectory(p));
    updateContentRoots();
}

void FileUtils::addSearchPath(const std::string& given, bool front) {
    const std::string path = absoluteDirectory(given);
    for (const auto& p : m_searchPaths)
        if (p == path) return;
    if (front) m_searchPaths.insert(m_searchPaths.begin(), path);
    else m_searchPaths.push_back(path);
    updateContentRoots();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // An absolute name is judged by the source; a relative one must stay
    // below whichever search path it is joined to.
    if (filename.front() == '/') return m_source->exists(filename) ? filename : "";
    if (!AssetSource::isSafeRelativeName(filename)) {
        log("FileUtils: \"%s\" leaves the content folders; not read", filename.c_str());
        return "";
    }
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
    // Makes one level at a time: a/b/c is tried as a, a/b and a/b/c. Searching from pos + 1 steps
    // over a leading slash, and the last round finds no slash, so substr takes the whole path.
    while (pos != std::string::npos) {
        size_t next = path.find('/', pos + 1);
        partial = path.substr(0, next);
        if (!partial.empty() && partial != "/" && !isDirectoryExist(partial)) {
            // EEXIST is let through because the directory may have appeared since the check; if
            // the name belongs to a file instead, the final test returns false.
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                log("FileUtils: cannot create directory %s: %s", partial.c_str(), std::strerror(errno));
                return false;
            }
        }
        pos = next;
    }
    return isDirectoryExist(path);
}

// A missing or unreadable file gives the same empty result as an empty file; only the log tells
// them apart. The source's default size limit applies.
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
        // Remembered, so later calls neither log again nor choose another place.
        m_writablePath = "./";
    }
    if (!isDirectoryExist(m_writablePath)) createDirectory(m_writablePath);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = withTrailingSlash(path);
    if (!m_writablePath.empty() && !isDirectoryExist(m_writablePath)) createDirectory(m_writablePath);
    updateContentRoots();
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) const {
    if (path.empty() || (size > 0 && !data)) {
        log("FileUtils: nothing to write");
        return false;
    }
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        log("FileUtils: %s is not a regular file; left as it is, not written", path.c_str());
        return false;
    }
    // A unique temporary beside the target, held locked until it is
    // renamed: a leftover from an interrupted write is never read, never
    // renamed over the real file, and a tidier (another process starting,
    // or this one) never takes it from under a write still under way.
    HeldTemporary tmp(path + ".tmp.XXXXXX");
    if (!tmp.valid()) {
        log("FileUtils: cannot create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (!tmp.writeAndSync(data, size) || !tmp.renameOver(path)) {
        log("FileUtils: writing %s failed: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

int FileUtils::removeStaleTemporaries(const std::string& path) const {
    const size_t slash = path.find_last_of('/');
    const std::string dir = parentDirectory(path);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!isTemporaryOf(name, base)) continue;
        // Only files no writer holds: a directory or link of that name is
        // not ours, and a temporary still locked belongs to a write under
        // way (another window, or the old process of a quick restart).
        if (HeldTemporary::removeIfAbandoned(joinPath(dir, name))) ++removed;
    }
    ::closedir(d);
    if (removed > 0) log("FileUtils: removed %d leftover temporary file(s) of %s", removed, path.c_str());
    return removed;
}

FileUtils::ReadStatus FileUtils::readRegularFile(const std::string& path, size_t maxBytes, std::string& out) const {
    out.clear();
    // O_NONBLOCK keeps a FIFO from stalling the open until fstat can turn it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::kMissing;
        // O_NOFOLLOW refuses a symbolic link with ELOOP.
        return errno == ELOOP ? ReadStatus::kNotRegular : ReadStatus::kFailed;
    }
    ReadStatus status = ReadStatus::kOk;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        status = ReadStatus::kFailed;
    } else if (!S_ISREG(st.st_mode)) {
        status = ReadStatus::kNotRegular;
    } else if (size_t(st.st_size) > maxBytes) {
        status = ReadStatus::kTooLarge;
    } else {
        // The file may grow while it is read: never take more than the cap.
        char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                status = ReadStatus::kFailed;
                break;
            }
            if (n == 0) break;
            // With a cap of 20000, a first block of 16384 fits, but 5000 more would make 21384 and
            // is refused before being appended. Exactly the cap is allowed.
            if (out.size() + size_t(n) > maxBytes) {
                status = ReadStatus::kTooLarge;
                break;
            }
            out.append(buf, size_t(n));
        }
    }
    ::close(fd);
    // Callers never see part of a file.
    if (status != ReadStatus::kOk) out.clear();
    return status;
}

const char* FileUtils::describe(ReadStatus status) {
    switch (status) {
        case ReadStatus::kOk: return "read";
        case ReadStatus::kMissing: return "missing";
        case ReadStatus::kNotRegular: return "not a regular file";
        case ReadStatus::kTooLarge: return "too large";
        case ReadStatus::kFailed: return "unreadable";
    }
    // Reached only by a value outside the enumerators.
    return "unreadable";
}

}  // namespace eng
