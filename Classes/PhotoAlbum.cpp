// PhotoAlbum: a photo written under the host's storage path, then handed to the host's gallery.
#include "PhotoAlbum.h"

#include "QZSystemFunction.h"
#include "engine/core/Log.h"

PhotoAlbum::Saved PhotoAlbum::save(eng::Image* image, const std::string& folder) {
    QZSystemFunction system;
    const std::string storage = system.getSDCardPath();
    Saved saved;
    if (storage.empty()) {
        eng::log("photo album: no storage path, photo not written");
        // Still the defaults here: inAlbum false and path empty.
        return saved;
    }
    const PhotoWriter::Result written = m_writer.write(image, storage + "/" + folder);
    saved.path = written.path;
    if (!written.written) eng::log("photo album: could not write %s", written.path.c_str());
    // The gallery call stands first because && short-circuits: with the operands swapped, a failed
    // write would skip it.
    saved.inAlbum = system.refreshDCIM(written.path) && written.written;
    // A failed write was logged above, so each save logs at most one message here.
    if (written.written && !saved.inAlbum)
        eng::log("photo album: %s was written but the gallery did not take it", written.path.c_str());
    return saved;
}
