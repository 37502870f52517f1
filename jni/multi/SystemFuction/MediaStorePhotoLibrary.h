// An album read back from the media store rows the game published into it
// (Android 10 and later, where the photos are no files of the game's): the
// Java host lists, reads and deletes the rows of Pictures/<album> that this
// app owns.
#pragma once
#include "PhotoLibrary.h"

class SystemFunctionManager;

class MediaStorePhotoLibrary : public PhotoLibrary {
public:
    MediaStorePhotoLibrary(SystemFunctionManager& bridge, std::string album)
        : m_bridge(bridge), m_album(std::move(album)) {}

    std::vector<std::string> names() override;
    bool read(const std::string& name, std::vector<uint8_t>& bytes) override;
    bool remove(const std::string& name) override;

private:
    SystemFunctionManager& m_bridge;  // the process's bridge, which outlives the album page
    std::string m_album;
};
