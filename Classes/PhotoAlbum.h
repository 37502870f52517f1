// PhotoAlbum: saves a picture to the host's photo album. The game's
// PhotoWriter writes it into <storage path>/<folder>, the storage path the
// platform services name; then the file is handed to the host's gallery
// (on Android from version 10 the host copies it into the media store
// there). The result is plain: whether the photo is in the album and under
// which name it was written, known when save returns.
#pragma once
#include <string>

#include "PhotoWriter.h"

class PhotoAlbum {
public:
    struct Saved {
        // Written, and taken by the host's gallery.
        bool inAlbum = false;
        // The written file, or the name it would have had; empty when the
        // host has no storage path.
        std::string path;
    };

    explicit PhotoAlbum(PhotoWriter writer = PhotoWriter()) : m_writer(std::move(writer)) {}

    // Nothing is written when the host has no storage path (the photo would
    // land in a folder at the root of the file system). Otherwise the
    // gallery is asked even after a failed write: a host that stages photos
    // clears its staging file there.
    Saved save(eng::Image* image, const std::string& folder);

    PhotoWriter& writer() { return m_writer; }

private:
    PhotoWriter m_writer;
};
