// Pose arithmetic shared by bones and animations: a bone's transform from
// position, rotation and scale, and the linear sampling of a keyframe track.
#pragma once
#include "engine/armature/data/ArmatureData.h"
#include "engine/math/AffineTransform.h"

namespace eng {

// What an animation adds to a bone's setup pose at one moment.
struct BoneOffset {
    Vec2 position;          // added
    float rotation = 0.f;   // added, degrees clockwise
    Vec2 scale{1.f, 1.f};   // multiplied
    float opacity = 255.f;  // 0..255
};

// translate(position) * rotate(degrees, clockwise) * scale.
AffineTransform makeBoneTransform(const Vec2& position, float rotationDegrees, const Vec2& scale);

// Linear interpolation between the keyframes around frame; before the first
// keyframe the first one holds, after the last one the last one holds.
BoneOffset sampleTrack(const TrackData& track, float frame);

// Index in track.keys of the last keyframe at or before frame that switches
// the display, or -1 when none has been reached yet.
int displayKeyAt(const TrackData& track, float frame);

}  // namespace eng
