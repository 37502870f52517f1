// The photo of the share screen: the texts it shows after a save, the
// canvas of the picture and the off-screen drawing of the finished look.
#pragma once
#include <vector>

#include "PhotoPlace.h"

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
// The message after a save, saying where the photo went (kSavedText for
// the album).
const char* savedText(PhotoPlace place);

// Draws the nodes (each with its whole subtree, in world coordinates, the
// visible world stretched over the whole canvas) over what the canvas
// already holds, runs the queued drawing at once and reads the canvas back
// upright. The caller owns the image; null when there is no canvas.
eng::Image* capturePicture(eng::RenderTexture* canvas, const std::vector<eng::Node*>& nodes);

// Whole canvas pixels for one side of the visible size: its integer part,
// except that a side a hair below a whole number (a 720-unit side computed
// as 719.9999 from the screen's pixels and scale) counts as that number, so
// the photo does not lose its last column or row.
int canvasSide(float visibleSide);

// The photo's canvas: the screen's pixel size, or the visible size in
// design units where the GL limit refuses that; null when neither is made.
eng::RenderTexture* createPhotoCanvas();

}  // namespace dress
