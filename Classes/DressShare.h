// The share screen of the dress-up scene: the texts it shows after a save,
// and the off-screen picture of the finished look.
#pragma once
#include <vector>

namespace eng {
class Image;
class Node;
class RenderTexture;
}  // namespace eng

namespace dress {

extern const char* const kShareLayout;
// Folder of the photo album that the pictures go to.
extern const char* const kAlbumFolder;
extern const char* const kSavedText;
extern const char* const kNotSavedText;

// Draws the nodes (each with its whole subtree, in world coordinates, one
// unit per canvas pixel) over what the canvas already holds, runs the
// queued drawing at once and reads the canvas back upright. The caller owns
// the image; null when there is no canvas.
eng::Image* capturePicture(eng::RenderTexture* canvas, const std::vector<eng::Node*>& nodes);

}  // namespace dress
