// The photo of the share screen: the texts it shows after a save, the
// canvas of the picture and the off-screen drawing of the finished look.
#pragma once
#include <string>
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
// The messages after a save in the shown language: where the photo went
// (the album's is "Image was saved to your Camera Roll!" in English), or
// that it was not saved.
std::string savedText(PhotoPlace place);
std::string notSavedText();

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
