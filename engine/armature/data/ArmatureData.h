// Plain data read from an armature export file: armatures, their bones with
// displays, and their animations with per-bone keyframe tracks. No GL and no
// scene graph here, so the parser can be exercised on its own.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {

struct DisplayData {
    std::string image;               // picture path, relative to the resource root
    Vec2 anchor{0.5f, 0.5f};
};

struct BoneData {
    std::string name;
    std::string parent;              // "" for a root bone
    int parentIndex = -1;            // index into ArmatureData::bones, always lower than the bone's own
    Vec2 position;
    float rotation = 0.f;            // degrees, clockwise
    Vec2 scale{1.f, 1.f};
    int z = 0;
    std::vector<DisplayData> displays;
    int displayIndex = -1;           // -1 shows nothing
};

// One keyframe; keys absent from the file hold the neutral values below.
struct KeyFrameData {
    int frame = 0;
    Vec2 position;                   // added to the bone's position
    float rotation = 0.f;            // added to the bone's rotation
    Vec2 scale{1.f, 1.f};            // multiplies the bone's scale
    float opacity = 255.f;
    bool hasDisplay = false;
    int display = -1;                // display index switched to at this keyframe
};

struct TrackData {
    std::string bone;
    int boneIndex = -1;
    std::vector<KeyFrameData> keys;  // sorted by frame, never empty
};

struct AnimationData {
    std::string name;
    float fps = 60.f;
    int frames = 0;                  // duration in frames
    bool loop = false;
    std::vector<TrackData> tracks;
    const TrackData* findTrack(int boneIndex) const {
        for (const TrackData& t : tracks)
            if (t.boneIndex == boneIndex) return &t;
        return nullptr;
    }
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;     // parents before their children
    std::vector<AnimationData> animations;
    int findBone(const std::string& boneName) const {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == boneName) return static_cast<int>(i);
        return -1;
    }
    const AnimationData* findAnimation(const std::string& animName) const {
        for (const AnimationData& a : animations)
            if (a.name == animName) return &a;
        return nullptr;
    }
};

// Everything one export file holds. Armatures are shared so that a created
// armature keeps its data even after the file is removed from the store.
struct ArmatureFileData {
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

}  // namespace eng
