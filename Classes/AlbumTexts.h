// Every text the album page shows, in one place.
#pragma once

namespace album {

constexpr const char* kTitle = "My looks";
constexpr const char* kEmpty = "No photos yet!";
constexpr const char* kDeleteOne = "Delete this photo?";
constexpr const char* kDeleteAll = "Delete all the photos?";

}  // namespace album
