// The particle simulation of one system, without any drawing: emission at
// the configured rate, per-particle motion (gravity or radial mode), size,
// spin and colour over life. Deterministic: every random draw comes from a
// seeded generator owned by the emitter, so the same seed and the same
// time steps give the same particles on every machine.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/particles/ParticleConfig.h"

namespace eng {

struct Particle {
    Vec2 pos;        // relative to the emitter's origin
    Vec2 birthPos;   // the emitter's origin in world space when it was born
    Color4F color, deltaColor;
    float size = 0.f, deltaSize = 0.f;
    float rotation = 0.f, deltaRotation = 0.f;  // degrees, clockwise
    float timeToLive = 0.f;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0.f, tangentialAccel = 0.f;
    // Radial mode.
    float angle = 0.f, degreesPerSecond = 0.f;  // both in radians
    float radius = 0.f, deltaRadius = 0.f;
};

class ParticleEmitter {
public:
    static constexpr uint32_t kDefaultSeed = 0x5EED1234u;

    void setConfig(const ParticleConfig& config);
    const ParticleConfig& getConfig() const { return m_config; }

    // Restarts the random sequence.
    void setSeed(uint32_t seed);
    uint32_t getSeed() const { return m_seed; }

    // Advances by dt seconds; new particles record emitterWorldPos as their
    // birth position. Non-finite or negative steps are ignored.
    void update(float dt, const Vec2& emitterWorldPos = Vec2::ZERO);

    // Drops every particle and starts emitting again from time 0.
    void reset();
    // Moves the birth point of every living particle by delta.
    void shiftParticles(const Vec2& delta);
    // Ends emission; living particles play out.
    void stop();
    bool isActive() const { return m_active; }
    float getElapsed() const { return float(m_elapsed); }

    // -1 = endless.
    void setDuration(float seconds);
    float getDuration() const { return m_config.duration; }
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return m_config.emissionRate; }
    // Clamped to ParticleConfig::kMaxParticlesLimit; surplus particles go.
    void setTotalParticles(int count);
    int getTotalParticles() const { return m_config.maxParticles; }

    size_t getParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& getParticles() const { return m_particles; }

    // A hash of every particle's state, for determinism checks.
    uint64_t stateHash() const;

private:
    float random11();  // uniform in [-1, 1]
    void emitOne(const Vec2& emitterWorldPos);
    void step(Particle& p, float dt) const;

    ParticleConfig m_config;
    std::vector<Particle> m_particles;
    uint32_t m_seed = kDefaultSeed;
    uint64_t m_rng = 0;
    double m_emitCounter = 0.0;
    double m_elapsed = 0.0;
    bool m_active = true;
};

}  // namespace eng
