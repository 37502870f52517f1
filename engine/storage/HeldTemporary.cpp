// HeldTemporary: mkstemp temporaries locked by their writer, and the judgement
// of a temporary found in a folder by whether any writer still holds it.
#include "engine/storage/HeldTemporary.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace eng {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The lock could not be tested at all (a file system without flock), as
// opposed to a lock somebody holds.
bool locksUnsupported(int err) { return err != EWOULDBLOCK && err != EAGAIN && err != EINTR; }

void syncParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool olderThanAnyWrite(const struct stat& st) {
    return std::time(nullptr) - st.st_mtime > HeldTemporary::kAbandonedAfterSeconds;
}

}  // namespace

HeldTemporary::HeldTemporary(const std::string& pattern) {
    // Somebody tidying the folder may find the file in the instant between
    // mkstemp and flock, take the lock and remove it: the name is then
    // checked to still be this file, else another is made.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0) return;
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        const std::string path(name.data());
        struct stat own, named;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || locksUnsupported(errno);
        if (locked && ::fchmod(fd, 0644) == 0 && ::fstat(fd, &own) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            sameFile(own, named)) {
            m_fd = fd;
            m_path = path;
            m_dev = own.st_dev;
            m_ino = own.st_ino;
            return;
        }
        const int err = errno;
        // Left only if it still is ours; a tidier that holds it removes it.
        if (::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &own) == 0 && sameFile(own, named) && locked)
            ::unlink(path.c_str());
        ::close(fd);
        errno = err;
    }
}

HeldTemporary::~HeldTemporary() {
    if (m_fd < 0) return;
    if (!m_published) {
        struct stat named;
        if (::lstat(m_path.c_str(), &named) == 0 && named.st_dev == m_dev && named.st_ino == m_ino)
            ::unlink(m_path.c_str());
    }
    // Closing drops the lock, after the name is gone or is the final one.
    ::close(m_fd);
}

bool HeldTemporary::writeAndSync(const void* data, size_t size) {
    if (m_fd < 0 || (size > 0 && !data)) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= size_t(n);
    }
    return ::fsync(m_fd) == 0;
}

bool HeldTemporary::renameOver(const std::string& target) {
    if (m_fd < 0 || m_published) return false;
    if (::rename(m_path.c_str(), target.c_str()) != 0) return false;
    m_published = true;
    m_path = target;
    syncParentOf(target);
    return true;
}

bool HeldTemporary::linkAs(const std::string& target) {
    if (m_fd < 0 || m_published) return false;
    if (::link(m_path.c_str(), target.c_str()) == 0) {
        ::unlink(m_path.c_str());
    } else {
        if (errno == EEXIST) return false;
        // File systems without hard links: take the name only while free.
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0) {
            errno = EEXIST;
            return false;
        }
        if (::rename(m_path.c_str(), target.c_str()) != 0) return false;
    }
    m_published = true;
    m_path = target;
    syncParentOf(target);
    return true;
}

bool HeldTemporary::isAt(const std::string& target) const {
    struct stat st;
    return m_fd >= 0 && ::lstat(target.c_str(), &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino;
}

bool HeldTemporary::removeIfAbandoned(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat own, named;
    bool removed = false;
    if (::fstat(fd, &own) == 0 && S_ISREG(own.st_mode)) {
        bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!abandoned && locksUnsupported(errno)) abandoned = olderThanAnyWrite(own);
        // Holding the lock, the name is checked to be the file just judged.
        if (abandoned && ::lstat(path.c_str(), &named) == 0 && sameFile(own, named))
            removed = ::unlink(path.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

bool HeldTemporary::removeIfOlderThanAnyWrite(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && olderThanAnyWrite(st) &&
           ::unlink(path.c_str()) == 0;
}

}  // namespace eng
