// HeldTemporary: a uniquely named temporary file that its writer holds
// locked from creation until it is renamed or removed, so that whoever
// tidies a folder can tell a write under way from one a crash left behind.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace eng {

// The writer takes an exclusive flock on the file it made with mkstemp. A
// flock belongs to the open file, not to a process id, so it conflicts
// between threads of one process as between processes, and the kernel
// drops it with the writer's last descriptor, a crash included. A folder
// is tidied with removeIfAbandoned: a temporary whose lock can be taken has
// no writer left, whatever process now carries the id the writer had.
class HeldTemporary {
public:
    // Where a file system keeps no locks (flock refused outright), a
    // temporary counts as abandoned only once it is this old: no flush or
    // photo takes anywhere near that long.
    static constexpr int kAbandonedAfterSeconds = 3600;

    // Makes the file from pattern, a path ending in "XXXXXX" (mkstemp's
    // places), readable by everyone and writable by its owner, and locks
    // it. valid() is false when it could not be made (errno kept).
    explicit HeldTemporary(const std::string& pattern);
    ~HeldTemporary();  // closes; removes the file unless it was published
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;

    bool valid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }

    // Writes all of data and syncs it to the disk.
    bool writeAndSync(const void* data, size_t size);
    // Gives the file the name target, replacing what is there (rename).
    bool renameOver(const std::string& target);
    // Gives the file the name target only if nothing has that name yet: a
    // hard link, then the temporary name goes (EEXIST when taken). Where the
    // file system has no hard links, a rename to a name seen free.
    bool linkAs(const std::string& target);
    // True when target names this very file (same device and inode).
    bool isAt(const std::string& target) const;

    // Removes the regular file at path if no writer holds it; true when it
    // was removed. A file whose lock cannot be tested at all goes only
    // when it is older than kAbandonedAfterSeconds.
    static bool removeIfAbandoned(const std::string& path);
    // Removes the regular file at path once it is older than
    // kAbandonedAfterSeconds (for temporaries of writers that took no lock).
    static bool removeIfOlderThanAnyWrite(const std::string& path);

private:
    int m_fd = -1;
    std::string m_path;
    bool m_published = false;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
};

}  // namespace eng
