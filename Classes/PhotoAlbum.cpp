// PhotoAlbum: a photo written under the host's storage path, then shown to the host's gallery.
#include "PhotoAlbum.h"

#include "QZSystemFunction.h"
#include "engine/core/Log.h"

PhotoWriter::Result PhotoAlbum::write(eng::Image* image, const std::string& folder) {
    const std::string storage = QZSystemFunction().getSDCardPath();
    if (storage.empty()) {
        eng::log("photo album: no storage path, photo not written");
        return PhotoWriter::Result();
    }
    PhotoWriter::Result result = m_writer.write(image, storage + "/" + folder);
    if (!result.written) eng::log("photo album: could not write %s", result.path.c_str());
    return result;
}

void PhotoAlbum::showInGallery(const PhotoWriter::Result& result) {
    if (!result.path.empty()) QZSystemFunction().refreshDCIM(result.path);
}
