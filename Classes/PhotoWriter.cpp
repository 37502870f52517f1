// PhotoWriter: a photo written into a hidden temporary of its own, then given a
// name of its own that never replaces another photo; leftovers of interrupted
// saves removed once no writer holds them.
#include "PhotoWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/renderer/Image.h"
#include "engine/storage/HeldTemporary.h"

namespace {

std::string photoPath(const std::string& directory, int64_t stamp) {
    char name[32];
    std::snprintf(name, sizeof name, "%" PRId64 ".jpg", stamp);
    return directory + "/" + name;
}

// Temporaries of this writer: hidden, unique (mkstemp's six places) and
// held locked by their writer until the photo has its name.
constexpr const char* kTemporaryPrefix = ".photo.tmp.";
constexpr size_t kTemporaryRandom = 6;

bool isTemporaryName(const std::string& name) {
    const size_t prefix = std::strlen(kTemporaryPrefix);
    if (name.size() != prefix + kTemporaryRandom || name.compare(0, prefix, kTemporaryPrefix) != 0) return false;
    for (size_t i = prefix; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Earlier versions named their temporaries ".STAMP.PID.jpg.tmp" and took
// no lock: nothing tells whether such a writer still runs, so those go
// only once they are older than any save.
bool isUnlockedTemporaryName(const std::string& name) {
    const std::string suffix = ".jpg.tmp";
    if (name.size() < 1 + 1 + 1 + 1 + suffix.size() || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string middle = name.substr(1, name.size() - 1 - suffix.size());  // STAMP.PID
    const size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 >= middle.size()) return false;
    for (size_t i = 0; i < middle.size(); ++i)
        if (i != dot && !std::isdigit(static_cast<unsigned char>(middle[i]))) return false;
    return true;
}

// Removes the temporaries that interrupted saves left in the folder: those
// no writer holds any more, in this process or another. A save under way
// holds its temporary, so it is never taken from under it, and a crashed
// writer's is removed even while its process id belongs to somebody else.
// Nothing else in the folder is touched.
void removeStaleTemporaries(const std::string& directory) {
    DIR* d = ::opendir(directory.c_str());
    if (!d) return;
    int removed = 0;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        const std::string path = directory + "/" + name;
        if (isTemporaryName(name)) removed += eng::HeldTemporary::removeIfAbandoned(path);
        else if (isUnlockedTemporaryName(name)) removed += eng::HeldTemporary::removeIfOlderThanAnyWrite(path);
    }
    ::closedir(d);
    if (removed > 0) eng::log("photo: removed %d leftover temporary file(s) in %s", removed, directory.c_str());
}

// True when the file at path holds exactly the bytes of jpeg.
bool holdsExactly(const std::string& path, const std::vector<uint8_t>& jpeg) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<uint8_t> back(jpeg.size() + 1);
    size_t got = 0;
    while (got < back.size()) {
        const ssize_t n = ::read(fd, back.data() + got, back.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    return got == jpeg.size() && std::equal(jpeg.begin(), jpeg.end(), back.begin());
}

// Encodes the photo, writes it into a temporary of its own in the same
// folder, then gives it its final name, so that a gallery never sees a
// half-written file. Two photos in the same millisecond would share a
// name: the later one moves on to the next free stamp instead of replacing
// the first. The photo counts as saved only when the file under its final
// name is this photo's whole JPEG. On success path holds the final name;
// on failure it holds the name the photo would have had, and nothing is
// left behind.
bool writePhoto(eng::Image* image, const std::string& directory, int64_t stamp, std::string& path) {
    path = photoPath(directory, stamp);
    if (!image) return false;
    std::vector<uint8_t> jpeg;
    if (!image->encodeJpeg(jpeg, 90)) return false;
    eng::HeldTemporary tmp(directory + "/" + kTemporaryPrefix + "XXXXXX");
    if (!tmp.valid()) {
        eng::log("photo: cannot make a temporary file in %s: %s", directory.c_str(), std::strerror(errno));
        return false;
    }
    if (!tmp.writeAndSync(jpeg.data(), jpeg.size())) {
        eng::log("photo: writing %s failed: %s", tmp.path().c_str(), std::strerror(errno));
        return false;
    }
    for (int attempt = 0; attempt < 1000; ++attempt, ++stamp) {
        const std::string candidate = photoPath(directory, stamp);
        // Never replaces an existing file: a name taken in the meantime
        // moves the photo on to the next stamp.
        if (!tmp.linkAs(candidate)) {
            if (errno == EEXIST) continue;
            eng::log("photo: cannot name %s: %s", candidate.c_str(), std::strerror(errno));
            return false;
        }
        if (!tmp.isAt(candidate) || !holdsExactly(candidate, jpeg)) {
            eng::log("photo: %s does not hold the whole photo; not saved", candidate.c_str());
            // A damaged photo of ours does not stay in the album.
            if (tmp.isAt(candidate)) ::unlink(candidate.c_str());
            return false;
        }
        path = candidate;
        return true;
    }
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
    removeStaleTemporaries(directory);
    result.written = writePhoto(image, directory, now(), result.path);
    return result;
}
