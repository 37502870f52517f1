// Particle emission and motion.
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Simulates one particle effect: update() emits new particles at the configured rate, then ages
// each particle, moves the living ones through step() and removes the dead. emitOne() makes the
// random draws for a particle at birth and turns its start and end values into per-second rates,
// so step() needs no randomness. setConfig() has to come first, because the default config allows
// no particles. Emission, duration and the active flag are separate from the particle list, so
// particles in flight outlive stop().
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

// Each channel takes its own random factor and is clamped to 0..1: base 0.9 with variance 0.3 and
// factor 0.5 gives 1.05, stored as 1.
Color4F colorWithVariance(const Color4F& base, const Color4F& var, float r0, float r1, float r2, float r3) {
    return Color4F(clamp01(base.r + var.r * r0), clamp01(base.g + var.g * r1), clamp01(base.b + var.b * r2),
                   clamp01(base.a + var.a * r3));
}

}  // namespace

void ParticleEmitter::setConfig(const ParticleConfig& config) {
    m_config = config;
    m_config.maxParticles = std::min(std::max(0, m_config.maxParticles), ParticleConfig::kMaxParticlesLimit);
    m_particles.clear();
    // Reserving the clamped maximum up front lets emitOne() append without reallocating, unless
    // setTotalParticles() raises the limit later.
    m_particles.reserve(size_t(m_config.maxParticles));
    // Reseeding with the current seed makes a newly set config start from the same point of the
    // random sequence each time.
    setSeed(m_seed);
    m_emitCounter = 0.0;
    m_elapsed = 0.0;
    m_active = true;
}

void ParticleEmitter::setSeed(uint32_t seed) {
    m_seed = seed;
    // Spread the 32-bit seed over the whole state so that near seeds differ.
    m_rng = (uint64_t(seed) << 32 | seed) ^ 0x9E3779B97F4A7C15ull;
}

float ParticleEmitter::random11() {
    // 64-bit LCG (Knuth's MMIX constants), top 24 bits as the fraction: exact
    // in float, identical on every platform.
    m_rng = m_rng * 6364136223846793005ull + 1442695040888963407ull;
    const uint32_t bits = uint32_t(m_rng >> 40);
    // The 24 bits run from 0 to 2^23 * 2 - 1, so 0 gives -1, 2^23 gives 0 and the largest value
    // lands just below 1.
    return float(bits) / float(1u << 23) - 1.f;
}

void ParticleEmitter::shiftParticles(const Vec2& delta) {
    for (Particle& p : m_particles) p.birthPos = p.birthPos + delta;
}

// Leaves m_rng alone, so the next run continues the random sequence; call setSeed() as well to
// replay the same one.
void ParticleEmitter::reset() {
    m_particles.clear();
    m_active = true;
    m_elapsed = 0.0;
    m_emitCounter = 0.0;
}

void ParticleEmitter::stop() {
    m_active = false;
    m_emitCounter = 0.0;
}

void ParticleEmitter::setDuration(float seconds) {
    // Negative, infinite and NaN values become -1, the endless marker that update() compares
    // against. Zero is kept and ends emission after one update.
    m_config.duration = (std::isfinite(seconds) && seconds >= 0.f) ? seconds : -1.f;
}

void ParticleEmitter::setEmissionRate(float perSecond) {
    m_config.emissionRate = (std::isfinite(perSecond) && perSecond > 0.f) ? perSecond : 0.f;
}

void ParticleEmitter::setTotalParticles(int count) {
    m_config.maxParticles = std::min(std::max(0, count), ParticleConfig::kMaxParticlesLimit);
    // Cuts from the tail of the list, which is not ordered by age once update() has swapped
    // particles into freed slots.
    if (m_particles.size() > size_t(m_config.maxParticles)) m_particles.resize(size_t(m_config.maxParticles));
}

void ParticleEmitter::emitOne(const Vec2& emitterWorldPos) {
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVariance * random11());
    p.pos = Vec2(c.sourcePositionVariance.x * random11(), c.sourcePositionVariance.y * random11());
    p.birthPos = emitterWorldPos;

    // The draws go into named values one after another, because C++ does not fix the order in
    // which function arguments are evaluated.
    const float r0 = random11(), r1 = random11(), r2 = random11(), r3 = random11();
    p.color = colorWithVariance(c.startColor, c.startColorVariance, r0, r1, r2, r3);
    const float e0 = random11(), e1 = random11(), e2 = random11(), e3 = random11();
    const Color4F end = colorWithVariance(c.finishColor, c.finishColorVariance, e0, e1, e2, e3);

    p.size = std::max(0.f, c.startSize + c.startSizeVariance * random11());
    float endSize = p.size;
    // Drawn even when the finish size equals the start size, so the draws that follow keep their
    // place in the sequence. Either mode uses 19 draws per particle.
    const float sizeRandom = random11();
    if (c.finishSize != ParticleConfig::kSizeEqualsStart) endSize = std::max(0.f, c.finishSize + c.finishSizeVariance * sizeRandom);

    p.rotation = c.startSpin + c.startSpinVariance * random11();
    const float endRotation = c.endSpin + c.endSpinVariance * random11();

    // A particle without life dies on its first step; nothing to interpolate.
    const float inv = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
    p.deltaColor = Color4F((end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                           (end.a - p.color.a) * inv);
    // Change per second: size 10 shrinking to 4 over 2 s gives -3.
    p.deltaSize = (endSize - p.size) * inv;
    p.deltaRotation = (endRotation - p.rotation) * inv;

    const float a = (c.angle + c.angleVariance * random11()) * kDegToRad;
    if (c.mode == ParticleConfig::EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVariance * random11();
        p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
        p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
        // Spin is clockwise, angles counter-clockwise.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        p.radius = c.startRadius + c.startRadiusVariance * random11();
        const float endRadius = c.endRadius + c.endRadiusVariance * random11();
        p.deltaRadius = (endRadius - p.radius) * inv;
        p.angle = a;
        // Converted here, so despite its name the field holds radians per second, as step()
        // expects.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * random11()) * kDegToRad;
        // Replaces the random offset set above: in radial mode the position comes from angle and
        // radius alone. The minus signs put angle 0 on the left of the source, at (-radius, 0),
        // and step() must use the same formula.
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    m_particles.push_back(p);
}

void ParticleEmitter::step(Particle& p, float dt) const {
    if (m_config.mode == ParticleConfig::EmitterMode::Gravity) {
        Vec2 radial;
        const float len = p.pos.length();
        // At the exact origin there is no outward direction; radial stays zero, which avoids
        // dividing by zero and leaves only gravity acting.
        if (len > 0.f) radial = p.pos / len;
        // The outward direction turned 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + m_config.gravity;
        // Velocity changes before position, so the new velocity already moves the particle in this
        // step. Swapping the two lines would change every path.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleEmitter::update(float dt, const Vec2& emitterWorldPos) {
    // Written as a negated comparison so that NaN is rejected along with negative steps.
    if (!(dt >= 0.f) || !std::isfinite(dt)) return;

    if (m_active && m_config.emissionRate > 0.f) {
        const double interval = 1.0 / double(m_config.emissionRate);
        // Time is not saved up while the system is full; otherwise a burst would follow as soon as
        // particles died.
        if (m_particles.size() < size_t(m_config.maxParticles)) m_emitCounter += dt;
        // The small tolerance keeps rates that divide the frame time exactly
        // (60/s at 1/60 s) from losing a particle to rounding.
        const double eps = interval * 1e-6;
        // At 100 per second the interval is 0.01 s, so a 0.025 s step emits two particles and
        // carries 0.005 s over. The particle limit also bounds the loop at very high rates.
        while (m_particles.size() < size_t(m_config.maxParticles) && m_emitCounter + eps >= interval) {
            emitOne(emitterWorldPos);
            m_emitCounter -= interval;
        }
        // The tolerance can let the last subtraction go slightly below zero.
        if (m_emitCounter < 0.0) m_emitCounter = 0.0;
    }
    if (m_active) {
        m_elapsed += dt;
        // Checked after emission, so the step that reaches the duration still emits its full
        // share.
        if (m_config.duration != -1.f && m_elapsed >= double(m_config.duration)) stop();
    }

    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        // Particles born in this call are aged and moved by the whole dt too.
        p.timeToLive -= dt;
        if (p.timeToLive > 0.f) {
            step(p, dt);
            ++i;
        } else {
            // Order does not matter for drawing additive sprites, and the
            // swap keeps removal O(1).
            p = m_particles.back();
            // The index stays put, since the particle swapped into this slot has not been stepped
            // yet.
            m_particles.pop_back();
        }
    }
}

uint64_t ParticleEmitter::stateHash() const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](float f) {
        // Hashes the exact bit pattern, so 0.0 and -0.0 differ. Shifting takes the low byte first
        // whatever the machine's byte order.
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    // List order affects the result, so equal hashes also depend on removals having happened in
    // the same order.
    for (const Particle& p : m_particles) {
        mix(p.pos.x); mix(p.pos.y); mix(p.size); mix(p.rotation);
        mix(p.color.r); mix(p.color.g); mix(p.color.b); mix(p.color.a); mix(p.timeToLive);
    }
    mix(float(m_particles.size()));
    return h;
}

}  // namespace eng
