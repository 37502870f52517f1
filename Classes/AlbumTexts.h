// The keys of every text the album page shows, in one place (the texts
// themselves are in each language's table; the page's title and the words
// of an empty album are keyed by their text widgets' names).
#pragma once

namespace album {

constexpr const char* kDeleteOne = "album.delete_one";
constexpr const char* kDeleteAll = "album.delete_all";

}  // namespace album
