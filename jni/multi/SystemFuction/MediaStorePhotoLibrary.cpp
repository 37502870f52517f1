// The media store's rows of the album, through the Java host.
#include "MediaStorePhotoLibrary.h"

#include "SystemFunctionManager.h"

std::vector<std::string> MediaStorePhotoLibrary::names() { return m_bridge.albumRows(m_album); }

bool MediaStorePhotoLibrary::read(const std::string& name, std::vector<uint8_t>& bytes) {
    return m_bridge.albumRowBytes(m_album, name, bytes);
}

bool MediaStorePhotoLibrary::remove(const std::string& name) { return m_bridge.deleteAlbumRow(m_album, name); }
