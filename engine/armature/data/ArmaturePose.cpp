// Pose arithmetic for bones and animations: transforms and keyframe track sampling.
#include "engine/armature/data/ArmaturePose.h"

#include <cmath>

namespace eng {

// Builds bone matrices and samples keyframe tracks at fractional frames. Keys must be sorted by
// ascending frame, since both samplers scan forward and stop at the first later key. Offsets blend
// between two keys, while display switches step from one key to the next.
AffineTransform makeBoneTransform(const Vec2& position, float rotationDegrees, const Vec2& scale) {
    // Clockwise in a y-up space: (1, 0) turns towards (0, -1).
    const double r = rotationDegrees * M_PI / 180.0;
    const float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
    return AffineTransform::make(c * scale.x, -s * scale.x, s * scale.y, c * scale.y, position.x, position.y);
}

namespace {

BoneOffset offsetOf(const KeyFrameData& k) {
    BoneOffset o;
    o.position = k.position;
    o.rotation = k.rotation;
    o.scale = k.scale;
    o.opacity = k.opacity;
    return o;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

BoneOffset sampleTrack(const TrackData& track, float frame) {
    const auto& keys = track.keys;
    // A track without keys yields the neutral offset: no move, scale 1, opacity 255.
    if (keys.empty()) return BoneOffset();
    if (frame <= keys.front().frame) return offsetOf(keys.front());
    if (frame >= keys.back().frame) return offsetOf(keys.back());
    // The first keyframe after frame; keys are few, a linear scan is enough.
    size_t next = 1;
    while (next < keys.size() && keys[next].frame <= frame) ++next;
    const KeyFrameData& a = keys[next - 1];
    const KeyFrameData& b = keys[next];
    // Here a.frame <= frame < b.frame, so the divisor is positive even when keys share a frame.
    // Keys at 10 and 20 give t = 0.5 at frame 15.
    const float t = (frame - a.frame) / static_cast<float>(b.frame - a.frame);
    BoneOffset o;
    o.position = Vec2(lerp(a.position.x, b.position.x, t), lerp(a.position.y, b.position.y, t));
    // Angles blend as plain numbers, not the shortest way round: 350 to 10 passes through 180.
    o.rotation = lerp(a.rotation, b.rotation, t);
    o.scale = Vec2(lerp(a.scale.x, b.scale.x, t), lerp(a.scale.y, b.scale.y, t));
    o.opacity = lerp(a.opacity, b.opacity, t);
    return o;
}

int displayKeyAt(const TrackData& track, float frame) {
    int found = -1;
    for (size_t i = 0; i < track.keys.size() && track.keys[i].frame <= frame; ++i)
        if (track.keys[i].hasDisplay) found = static_cast<int>(i);
    return found;
}

}  // namespace eng
