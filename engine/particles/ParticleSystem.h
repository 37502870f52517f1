// A particle effect in the scene graph: a node that runs a ParticleEmitter
// on its per-frame update and draws all its particles with one batched
// quad command per frame.
//
// Loaded from a particle file (docs/formats/particles.md). The file's
// source position becomes the node's position (callers usually place the
// node themselves). The texture is looked up beside the particle file
// first, then under the resource search paths; when it is missing, a soft
// round dot made in memory is drawn instead.
//
// Particles are free by default: once born they stay where they were
// emitted in the world, so a moving emitter leaves a trail. Grouped
// particles move with the node.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Grouped };
    // Key of the in-memory fallback texture in the texture cache.
    static const char* const kSoftDotTextureKey;

    static ParticleSystem* create(const std::string& plistFile);
    // textureBaseDir: folder tried first for config.textureFileName ("" = none).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& textureBaseDir = "");
    ~ParticleSystem() override;

    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, const std::string& textureBaseDir);

    const char* getTypeName() const override { return "ParticleSystem"; }
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) override;

    // --- emission ---
    void resetSystem();
    void stopSystem();
    // Free particles in flight moved by delta in the world, as when the
    // whole screen around them was laid out again and the emitter with it.
    void shiftParticles(const Vec2& delta) { m_emitter.shiftParticles(delta); }
    // The emitter's origin in world space, where new free particles are born.
    Vec2 getEmitterWorldOrigin() const { return emitterWorldOrigin(); }
    bool isActive() const { return m_emitter.isActive(); }
    // Ambient while it emits or particles are alive; nothing once it is done.
    FrameNeed getUpdateFrameNeed() const override {
        return isActive() || getParticleCount() > 0 ? FrameNeed::kAmbient : FrameNeed::kNone;
    }
    size_t getParticleCount() const { return m_emitter.getParticleCount(); }
    // Seconds of emission from the last reset; -1 = endless.
    void setDuration(float seconds) { m_emitter.setDuration(seconds); }
    float getDuration() const { return m_emitter.getDuration(); }
    void setEmissionRate(float perSecond) { m_emitter.setEmissionRate(perSecond); }
    float getEmissionRate() const { return m_emitter.getEmissionRate(); }
    void setTotalParticles(int count) { m_emitter.setTotalParticles(count); }
    int getTotalParticles() const { return m_emitter.getTotalParticles(); }
    // Once emission has ended and the last particle has died, the system
    // removes itself from its parent.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    // Restarts the random sequence (systems start with the same default seed).
    void setSeed(uint32_t seed) { m_emitter.setSeed(seed); }
    uint32_t getSeed() const { return m_emitter.getSeed(); }

    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }

    // --- drawing ---
    void setTexture(Texture2D* texture);  // retained; null selects the soft dot
    Texture2D* getTexture() const { return m_pTexture; }
    bool isUsingSoftDot() const { return m_usingSoftDot; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    // As read from the file; see draw() for premultiplied textures.
    const BlendFunc& getBlendFunc() const { return m_blend; }

    const ParticleEmitter& getEmitter() const { return m_emitter; }
    const std::string& getSourceFile() const { return m_sourceFile; }

protected:
    ParticleSystem() = default;

private:
    Texture2D* loadTexture(const std::string& name, const std::string& baseDir);
    static Texture2D* softDotTexture();
    Vec2 emitterWorldOrigin() const;

    ParticleEmitter m_emitter;
    Texture2D* m_pTexture = nullptr;
    bool m_usingSoftDot = false;
    BlendFunc m_blend = BlendFunc::ADDITIVE;
    PositionType m_positionType = PositionType::Free;
    bool m_autoRemoveOnFinish = false;
    std::string m_sourceFile;
    std::vector<Quad> m_quads;  // reused every frame
};

}  // namespace eng
