// The photos of the game's album as its page lists them: the game's own
// photos ("<stamp>.jpg", the stamp in milliseconds), newest first. Other
// files in the folder (the writer's hidden temporaries, anything a player
// put there) are not the game's photos and are left out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct AlbumPhoto {
    std::string name;
    int64_t stamp = 0;
};

// The stamp of a photo name, or -1 when the name is not one of the game's.
int64_t albumPhotoStamp(const std::string& name);

// The game's photos among names, newest first.
std::vector<AlbumPhoto> newestAlbumPhotosFirst(const std::vector<std::string>& names);
