// PhotoAlbum: saves a picture to the host's photo album. The game's
// PhotoWriter writes it into <storage path>/<folder>, the storage path the
// platform services name; then the services are asked to show the file in
// the host's gallery. The results are plain: whether the photo was written
// and under which name, known when write returns.
#pragma once
#include <string>

#include "PhotoWriter.h"

class PhotoAlbum {
public:
    explicit PhotoAlbum(PhotoWriter writer = PhotoWriter()) : m_writer(std::move(writer)) {}

    // Writes into <storage path>/<folder>. Nothing is written when the host
    // has no storage path (the photo would land in a folder at the root of
    // the file system); the result's path is empty then.
    PhotoWriter::Result write(eng::Image* image, const std::string& folder);
    // Asks the host to show a written photo in its gallery; it is asked with
    // the photo's name even when the write failed, and not at all without a
    // storage path.
    void showInGallery(const PhotoWriter::Result& result);

    PhotoWriter& writer() { return m_writer; }

private:
    PhotoWriter m_writer;
};
