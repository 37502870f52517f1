// Content read from plain files: the asset source of the desktop and
// headless hosts (and of a browser's virtual file system). Names are paths.
#pragma once
#include "engine/storage/AssetSource.h"

namespace eng {

class DirectoryAssetSource : public AssetSource {
protected:
    bool fileExists(const std::string& name) const override;
    long long fileSize(const std::string& name) const override;
    bool readFile(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const override;
};

}  // namespace eng
