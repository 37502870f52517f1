// Content read from plain files: the asset source of the desktop and
// headless hosts (and of a browser's virtual file system). Names are paths.
#pragma once
#include "engine/storage/AssetSource.h"

namespace eng {

class DirectoryAssetSource : public AssetSource {
public:
    bool exists(const std::string& name) const override;
    long long size(const std::string& name) const override;
    bool readAll(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const override;
};

}  // namespace eng
