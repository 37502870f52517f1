// The game's photos of an album folder, picked out by name and put newest first.
#include "AlbumPhotos.h"

#include <algorithm>
#include <cctype>

int64_t albumPhotoStamp(const std::string& name) {
    const std::string suffix = ".jpg";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const size_t digits = name.size() - suffix.size();
    // 19 digits always fit a 64-bit stamp.
    if (digits > 18) return -1;
    int64_t stamp = 0;
    for (size_t i = 0; i < digits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        stamp = stamp * 10 + (name[i] - '0');
    }
    return stamp;
}

std::vector<AlbumPhoto> newestAlbumPhotosFirst(const std::vector<std::string>& names) {
    std::vector<AlbumPhoto> photos;
    for (const std::string& name : names) {
        const int64_t stamp = albumPhotoStamp(name);
        if (stamp >= 0) photos.push_back({name, stamp});
    }
    // Equal stamps (written by hand, "0001.jpg" beside "1.jpg") keep a fixed order.
    std::sort(photos.begin(), photos.end(), [](const AlbumPhoto& a, const AlbumPhoto& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.name < b.name;
    });
    return photos;
}
