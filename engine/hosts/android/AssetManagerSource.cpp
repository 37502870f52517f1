// AssetSource over AAssetManager, with the file system for absolute names.
#include "engine/hosts/android/detail/AssetManagerSource.h"

#include <android/asset_manager.h>

namespace eng {
namespace android_host {

namespace {

// Answers each query from one of two places: names that begin with a slash go to the directory
// source made in the constructor, the others are opened through the asset manager. A manager query
// opens the asset, measures or reads it and closes it before returning, so no handle outlives a
// call. With a null manager, package names simply look absent, while absolute names still work.
class AssetManagerSource : public AssetSource {
public:
    AssetManagerSource(AAssetManager* manager) : m_pManager(manager), m_files(makeDirectoryAssetSource()) {}

    bool exists(const std::string& name) const override {
        if (isFile(name)) return m_files->exists(name);
        AAsset* asset = open(name);
        if (!asset) return false;
        AAsset_close(asset);
        return true;
    }

    long long size(const std::string& name) const override {
        if (isFile(name)) return m_files->size(name);
        AAsset* asset = open(name);
        if (!asset) return -1;
        long long length = AAsset_getLength64(asset);
        AAsset_close(asset);
        return length;
    }

    bool readAll(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const override {
        if (isFile(name)) return m_files->readAll(name, out, maxBytes);
        out.clear();
        AAsset* asset = open(name);
        if (!asset) return false;
        const long long length = AAsset_getLength64(asset);
        // The sign is tested first because the cast would turn -1 into a huge unsigned number. An
        // asset of exactly maxBytes is still accepted.
        bool ok = length >= 0 && static_cast<unsigned long long>(length) <= maxBytes;
        if (ok) {
            out.resize(static_cast<size_t>(length));
            size_t done = 0;
            while (done < out.size()) {
                // One read may deliver less than was asked for, so the loop continues from done; 0
                // (early end) or a negative error stops it.
                int n = AAsset_read(asset, out.data() + done, out.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ok = done == out.size();
        }
        AAsset_close(asset);
        // A short read leaves a partly filled buffer, which is emptied so that a caller never sees
        // half an asset.
        if (!ok) out.clear();
        return ok;
    }

private:
    static bool isFile(const std::string& name) { return !name.empty() && name[0] == '/'; }

    AAsset* open(const std::string& name) const {
        if (!m_pManager || name.empty()) return nullptr;
        return AAssetManager_open(m_pManager, name.c_str(), AASSET_MODE_BUFFER);
    }

    AAssetManager* m_pManager;
    std::unique_ptr<AssetSource> m_files;
};

}  // namespace

std::unique_ptr<AssetSource> makeAssetManagerSource(AAssetManager* manager) {
    return std::unique_ptr<AssetSource>(new AssetManagerSource(manager));
}

}  // namespace android_host
}  // namespace eng
