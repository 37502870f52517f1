// The one tap tolerance of every touch target: how far a finger may wander
// from where it touched down and still tap. Buttons tap within it; scrolling
// lists, page views, grids and shelves start to scroll only past it, so a
// child's wobbly tap on a cell of a list is still a tap wherever it lies.
#pragma once

namespace eng {

// World units (the design box's): 40 units are 20 dp on the smallest phone
// (320 x 480 pixels at 160 dpi, half a pixel per unit), about 3 mm, and more
// on larger screens.
constexpr float kTapTolerance = 40.f;

// True when a movement (a distance along a list's axis, or from the
// touch-down point) has gone past the tap tolerance.
inline bool isPastTapTolerance(float distance) { return distance > kTapTolerance || distance < -kTapTolerance; }

}  // namespace eng
