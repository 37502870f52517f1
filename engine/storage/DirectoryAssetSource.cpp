// Plain-file content: only regular files are read, and never more than the
// cap, even when a file grows between the size check and the read.
#include "engine/storage/DirectoryAssetSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {
bool regularFileSize(const std::string& name, long long& size) {
    struct stat st;
    if (name.empty() || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<long long>(st.st_size);
    return true;
}
}  // namespace

bool DirectoryAssetSource::fileExists(const std::string& name) const {
    long long size = 0;
    return regularFileSize(name, size);
}

long long DirectoryAssetSource::fileSize(const std::string& name) const {
    long long size = -1;
    return regularFileSize(name, size) ? size : -1;
}

bool DirectoryAssetSource::readFile(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const {
    out.clear();
    // Non-blocking open: a FIFO or device put where a content file belongs
    // must not hang the render thread before fstat turns it away.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) {
        log("assets: not a regular file: %s", name.c_str());
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        log("assets: %s is %lld bytes, over the %zu-byte limit", name.c_str(), static_cast<long long>(st.st_size),
            maxBytes);
        ok = false;
    }
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // One byte more than the size says: a file that grew since is refused
        // rather than read past the cap or cut short.
        uint8_t extra = 0;
        while (ok) {
            uint8_t* dst = got < out.size() ? out.data() + got : &extra;
            const size_t want = got < out.size() ? out.size() - got : 1;
            const ssize_t n = ::read(fd, dst, want);
            if (n < 0) {
                if (errno == EINTR) continue;
                log("assets: reading %s failed: %s", name.c_str(), std::strerror(errno));
                ok = false;
            } else if (n == 0) {
                out.resize(got);  // shrank meanwhile: what is there
                break;
            } else if (dst == &extra) {
                log("assets: %s changed while it was read", name.c_str());
                ok = false;
            } else {
                got += static_cast<size_t>(n);
            }
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

std::unique_ptr<AssetSource> makeDirectoryAssetSource() { return std::make_unique<DirectoryAssetSource>(); }

}  // namespace eng
