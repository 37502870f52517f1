// The description of a particle effect as read from a particle file (the
// common particle-designer key set, see docs/formats/particles.md). Parsing
// needs no GL, so it can be tested and fuzzed on its own.
#pragma once
#include <cstddef>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/BlendFunc.h"

namespace eng {

class PlistValue;

struct ParticleConfig {
    enum class EmitterMode { Gravity = 0, Radial = 1 };
    // More particles than this in one system are refused (clamped, logged):
    // a typo in a file must not allocate gigabytes.
    static constexpr int kMaxParticlesLimit = 10000;
    // Stands for "finish size equals start size".
    static constexpr float kSizeEqualsStart = -1.f;

    int maxParticles = 0;
    float duration = -1.f;           // seconds of emission; -1 = endless
    EmitterMode mode = EmitterMode::Gravity;
    float emissionRate = 0.f;        // particles per second
    float angle = 0.f, angleVariance = 0.f;  // degrees, counter-clockwise from +x
    float life = 0.f, lifeVariance = 0.f;    // seconds
    Vec2 sourcePosition, sourcePositionVariance;
    float startSize = 0.f, startSizeVariance = 0.f;
    float finishSize = 0.f, finishSizeVariance = 0.f;
    float startSpin = 0.f, startSpinVariance = 0.f;  // degrees, clockwise
    float endSpin = 0.f, endSpinVariance = 0.f;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};
    BlendFunc blend = BlendFunc::ADDITIVE;
    std::string textureFileName;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVariance = 0.f;
    float radialAccel = 0.f, radialAccelVariance = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVariance = 0.f;
    bool rotationIsDir = false;

    // Radial mode: particles circle the source, their radius going from
    // the start (max) radius to the end (min) radius over their life.
    float startRadius = 0.f, startRadiusVariance = 0.f;
    float endRadius = 0.f, endRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;  // degrees

    // Reads a particle dictionary. Missing required keys, an unknown
    // emitter type or a <plist> that is not a dictionary fail with a log
    // line naming source; an optional key of the wrong type is logged and
    // left at its default.
    static bool fromPlist(const PlistValue& dict, const std::string& source, ParticleConfig& out);
    // Parses the XML text of a particle file.
    static bool fromData(const char* data, size_t size, const std::string& source, ParticleConfig& out);
};

}  // namespace eng
