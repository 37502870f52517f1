// Reads back a picture the program wrote (a photo, a screenshot) by its full
// path: such files are not content, so they are read as the game reads its
// own files, not through the content folders.
#pragma once
#include <cstdint>
#include <string>

#include "engine/renderer/Image.h"
#include "engine/storage/FileUtils.h"

namespace testsupport {

inline bool readWrittenPicture(const std::string& path, eng::Image& out) {
    std::string bytes;
    eng::FileUtils files;
    if (files.readRegularFile(path, eng::AssetSource::kDefaultMaxBytes, bytes) != eng::FileUtils::ReadStatus::kOk)
        return false;
    return out.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace testsupport
