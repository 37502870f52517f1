// PhotoWriter: a photo written under a hidden temporary, then given a name of
// its own that never replaces another photo; leftovers of interrupted saves removed.
#include "PhotoWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/renderer/Image.h"

namespace {

std::string photoPath(const std::string& directory, int64_t stamp) {
    char name[32];
    std::snprintf(name, sizeof name, "%" PRId64 ".jpg", stamp);
    return directory + "/" + name;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

void syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Saves of this process under way (a save runs on its caller's thread, so
// several threads could save at once).
std::atomic<int> s_savesInFlight{0};

// The owner's process id when name is a temporary of writePhoto
// (".STAMP.PID.jpg.tmp"), else 0.
long temporaryOwner(const std::string& name) {
    const std::string suffix = ".jpg.tmp";
    if (name.size() < 1 + 1 + 1 + 1 + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string middle = name.substr(1, name.size() - 1 - suffix.size());  // STAMP.PID
    const size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 >= middle.size()) return 0;
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != dot && !std::isdigit(static_cast<unsigned char>(middle[i]))) return 0;
    return std::strtol(middle.c_str() + dot + 1, nullptr, 10);
}

// Removes the temporaries that interrupted saves left in the folder: those
// of a process that no longer runs, and this process's own when none of its
// saves is under way. Nothing else in the folder is touched.
void removeStaleTemporaries(const std::string& directory) {
    DIR* d = ::opendir(directory.c_str());
    if (!d) return;
    const long self = long(::getpid());
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        const long owner = temporaryOwner(e->d_name);
        if (owner <= 0) continue;
        const bool stale = owner == self ? s_savesInFlight.load() == 1
                                         : (::kill(pid_t(owner), 0) != 0 && errno == ESRCH);
        if (!stale) continue;
        const std::string path = directory + "/" + e->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    if (removed > 0) eng::log("photo: removed %d leftover temporary file(s) in %s", removed, directory.c_str());
}

// Writes the photo under a hidden temporary name in the same folder, then
// gives it its final name, so that a gallery never sees a half-written
// file. Two photos in the same millisecond would share a name: the later
// one moves on to the next free stamp instead of replacing the first.
// On success path holds the final name; on failure it holds the name the
// photo would have had, and nothing is left behind.
bool writePhoto(eng::Image* image, const std::string& directory, int64_t stamp, std::string& path) {
    path = photoPath(directory, stamp);
    if (!image) return false;
    char tmpName[64];
    std::snprintf(tmpName, sizeof tmpName, "/.%" PRId64 ".%d.jpg.tmp", stamp, int(::getpid()));
    const std::string tmp = directory + tmpName;
    if (!image->saveToJpeg(tmp, 90)) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncPath(tmp, O_RDONLY);

    for (int attempt = 0; attempt < 1000; ++attempt, ++stamp) {
        const std::string candidate = photoPath(directory, stamp);
        // link() refuses to replace an existing file, so a name taken in
        // the meantime is never overwritten.
        if (::link(tmp.c_str(), candidate.c_str()) == 0) {
            ::unlink(tmp.c_str());
            syncPath(directory, O_RDONLY | O_DIRECTORY);
            path = candidate;
            return true;
        }
        if (errno == EEXIST) continue;
        // File systems without hard links: take the first free name.
        if (exists(candidate)) continue;
        if (::rename(tmp.c_str(), candidate.c_str()) == 0) {
            syncPath(directory, O_RDONLY | O_DIRECTORY);
            path = candidate;
            return true;
        }
        break;
    }
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace

int64_t PhotoWriter::now() const {
    if (m_clock) return m_clock();
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return int64_t(tv.tv_sec) * 1000 + int64_t(tv.tv_usec) / 1000;
}

PhotoWriter::Result PhotoWriter::write(eng::Image* image, const std::string& directory) const {
    // Only this one level is created; an existing folder is fine.
    ::mkdir(directory.c_str(), 0755);
    Result result;
    ++s_savesInFlight;
    removeStaleTemporaries(directory);
    result.written = writePhoto(image, directory, now(), result.path);
    --s_savesInFlight;
    return result;
}
