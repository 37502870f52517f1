// AssetSource over AAssetManager: package-relative names only.
#include "engine/hosts/android/detail/AssetManagerSource.h"

#include <android/asset_manager.h>

namespace eng {
namespace android_host {

namespace {

// Answers existence, size and whole-file reads from the package's assets. Each query opens its own
// AAsset through open() and closes it before returning, so nothing is kept between calls. A null
// manager, an empty name and a missing file look alike: no file. The manager is borrowed and not
// released here.
class AssetManagerSource : public AssetSource {
public:
    explicit AssetManagerSource(AAssetManager* manager) : m_pManager(manager) {}

protected:
    bool fileExists(const std::string& name) const override {
        AAsset* asset = open(name);
        if (!asset) return false;
        AAsset_close(asset);
        return true;
    }

    long long fileSize(const std::string& name) const override {
        AAsset* asset = open(name);
        if (!asset) return -1;
        long long length = AAsset_getLength64(asset);
        AAsset_close(asset);
        return length;
    }

    bool readFile(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const override {
        out.clear();
        AAsset* asset = open(name);
        if (!asset) return false;
        const long long length = AAsset_getLength64(asset);
        // A file of exactly maxBytes still passes, and an empty file succeeds with out left empty.
        bool ok = length >= 0 && static_cast<unsigned long long>(length) <= maxBytes;
        if (ok) {
            out.resize(static_cast<size_t>(length));
            size_t done = 0;
            // AAsset_read may deliver fewer bytes than asked, so reading goes on from done. Zero
            // or a negative result ends the loop, and the short total then fails the read.
            while (done < out.size()) {
                int n = AAsset_read(asset, out.data() + done, out.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ok = done == out.size();
        }
        AAsset_close(asset);
        if (!ok) out.clear();
        return ok;
    }

private:
    AAsset* open(const std::string& name) const {
        if (!m_pManager || name.empty()) return nullptr;
        return AAssetManager_open(m_pManager, name.c_str(), AASSET_MODE_BUFFER);
    }

    AAssetManager* m_pManager;
};

}  // namespace

std::unique_ptr<AssetSource> makeAssetManagerSource(AAssetManager* manager) {
    return std::unique_ptr<AssetSource>(new AssetManagerSource(manager));
}

}  // namespace android_host
}  // namespace eng
