// PhotoWriter: writes a picture into a folder as a JPEG named after the
// millisecond time stamp ("<stamp>.jpg"), the way a photo album keeps them:
// under a hidden temporary name first, then under a name of its own that
// never replaces another photo. Plain POSIX files, the same on every host;
// where the folder is and how the host's gallery learns of the file are the
// platform services' part.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Image;
}

class PhotoWriter {
public:
    // Milliseconds since the epoch; the photo's name.
    using Clock = std::function<int64_t()>;

    struct Result {
        bool written = false;
        // The photo's file; when nothing was written, the name it would have had.
        std::string path;
    };

    // An empty clock is the system time.
    explicit PhotoWriter(Clock clock = Clock()) : m_clock(std::move(clock)) {}
    void setClock(Clock clock) { m_clock = std::move(clock); }
    int64_t now() const;

    // Makes the folder (this one level, readable by all, writable only by
    // its owner), removes the temporaries that interrupted saves left in
    // it, and writes the picture. Two photos in the same millisecond do not
    // share a name: the later one takes the next free stamp.
    Result write(eng::Image* image, const std::string& directory) const;

private:
    Clock m_clock;
};
