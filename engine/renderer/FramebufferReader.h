// Reads a framebuffer back into an image (row 0 = top), for screenshots.
#pragma once
#include "engine/renderer/GL.h"

namespace eng {

class Image;

// Reads width x height pixels of the framebuffer from its bottom-left
// corner. With opaque set, alpha is forced to 255 (a screen has no alpha).
// Returns a new image the caller releases, or null.
Image* readFramebuffer(GLuint framebuffer, int width, int height, bool opaque);

}  // namespace eng
