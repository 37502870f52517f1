// An album read back from the plain files of its folder.
#include "FolderPhotoLibrary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name the album may hand out: one entry of the folder, never a way out
// of it, and never a hidden file (the photo writer's temporaries).
bool isEntryName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

}  // namespace

std::vector<std::string> FolderPhotoLibrary::names() {
    std::vector<std::string> out;
    DIR* d = ::opendir(m_directory.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!isEntryName(name)) continue;
        struct stat st;
        if (::stat((m_directory + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(name);
    }
    ::closedir(d);
    return out;
}

std::string FolderPhotoLibrary::filePath(const std::string& name) const {
    return isEntryName(name) ? m_directory + "/" + name : std::string();
}

bool FolderPhotoLibrary::read(const std::string& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const std::string path = filePath(name);
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              size_t(st.st_size) <= kMaxFileBytes;
    if (ok) {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        // A file cut short while it was read is as damaged as any other.
        ok = got == bytes.size();
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool FolderPhotoLibrary::remove(const std::string& name) {
    const std::string path = filePath(name);
    if (path.empty() || ::unlink(path.c_str()) != 0) return false;
    if (m_removed) m_removed(path);
    return true;
}
