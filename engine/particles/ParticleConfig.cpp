// Reading the particle-designer key set into a ParticleConfig.
#include "engine/particles/ParticleConfig.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/PlistValue.h"

namespace eng {
namespace {

// Looks up numeric keys and reports faults against one source file.
class KeyReader {
public:
    // Keeps references only, so the dictionary and the source name must outlive the reader.
    KeyReader(const PlistValue& dict, const std::string& source) : m_dict(dict), m_source(source) {}

    // Files store the same key as <integer>, <real> or a numeric <string>.
    bool number(const char* key, float& out, bool required = false) {
        const PlistValue* v = m_dict.find(key);
        if (!v) {
            // A missing optional key is silent. A missing required one only clears m_ok, so the
            // caller can read all required keys and have each fault logged before it gives up.
            if (required) {
                log("particles %s: missing key \"%s\"", m_source.c_str(), key);
                m_ok = false;
            }
            return false;
        }
        // NaN as the fallback lets one test catch both text that is no number and a real NaN. The
        // FLT_MAX bound rejects infinities and values such as 1e39 that do not fit a float.
        double d = v->asDouble(std::nan(""));
        if (std::isnan(d) || std::fabs(d) > double(FLT_MAX)) {
            log("particles %s: key \"%s\" is not a number (\"%s\")", m_source.c_str(), key, v->asString().c_str());
            if (required) m_ok = false;
            return false;
        }
        // Reached only after every check, so a missing or bad key leaves the caller's default in
        // place.
        out = float(d);
        return true;
    }

    // Builds four keys from the prefix, for example startColorRed. Each channel is read on its
    // own, so one that is absent keeps its default while the others change.
    void color(const char* prefix, Color4F& out) {
        const std::string p(prefix);
        number((p + "Red").c_str(), out.r);
        number((p + "Green").c_str(), out.g);
        number((p + "Blue").c_str(), out.b);
        number((p + "Alpha").c_str(), out.a);
    }

    bool ok() const { return m_ok; }

private:
    const PlistValue& m_dict;
    const std::string& m_source;
    bool m_ok = true;
};

// The range test must come before the int cast, because casting an out-of-range float is
// undefined; NaN fails it too. The round trip rejects fractions: 1.5 becomes 1 and no longer
// matches.
bool isBlendFactorNumber(float f) {
    return f >= 0.f && f <= 65535.f && float(int(f)) == f && isBlendFactor(unsigned(f));
}

}  // namespace

// Fills a local config and copies it to out at the very end, so a failed read leaves the caller's
// object as it was. Required keys and the mode are checked first, before the optional ones are
// read.
bool ParticleConfig::fromPlist(const PlistValue& dict, const std::string& source, ParticleConfig& out) {
    if (!dict.isDict()) {
        log("particles %s: the file does not hold a dictionary", source.c_str());
        return false;
    }
    ParticleConfig c;
    KeyReader r(dict, source);

    float maxParticles = 0.f;
    r.number("maxParticles", maxParticles, true);
    r.number("duration", c.duration, true);
    r.number("particleLifespan", c.life, true);
    float emitterType = 0.f;
    // Optional: when the key is absent or unreadable the value stays 0, which selects gravity
    // mode.
    r.number("emitterType", emitterType);
    if (!r.ok()) return false;

    if (emitterType == 0.f) {
        c.mode = EmitterMode::Gravity;
    } else if (emitterType == 1.f) {
        c.mode = EmitterMode::Radial;
    } else {
        log("particles %s: unknown emitterType %g (0 gravity, 1 radial)", source.c_str(), double(emitterType));
        return false;
    }
    if (!(maxParticles >= 0.f)) {
        log("particles %s: maxParticles %g is negative", source.c_str(), double(maxParticles));
        return false;
    }
    // Limited while still a float, because converting a value beyond the int range would be
    // undefined. A file asking for 1000000 gets 10000.
    if (maxParticles > float(kMaxParticlesLimit)) {
        log("particles %s: maxParticles %g limited to %d", source.c_str(), double(maxParticles), kMaxParticlesLimit);
        maxParticles = float(kMaxParticlesLimit);
    }
    c.maxParticles = int(maxParticles);
    // The emitter compares the duration with exactly -1, so another negative value such as -2
    // would count as already elapsed and end emission on the first step.
    if (c.duration < 0.f && c.duration != -1.f) {
        log("particles %s: duration %g read as endless (-1)", source.c_str(), double(c.duration));
        c.duration = -1.f;
    }

    r.number("particleLifespanVariance", c.lifeVariance);
    r.number("angle", c.angle);
    r.number("angleVariance", c.angleVariance);
    r.number("sourcePositionx", c.sourcePosition.x);
    r.number("sourcePositiony", c.sourcePosition.y);
    r.number("sourcePositionVariancex", c.sourcePositionVariance.x);
    r.number("sourcePositionVariancey", c.sourcePositionVariance.y);
    r.number("startParticleSize", c.startSize);
    r.number("startParticleSizeVariance", c.startSizeVariance);
    // Must sit between the two reads: a file with a start size of 64 and no finish size then keeps
    // 64 throughout instead of shrinking to 0.
    c.finishSize = c.startSize;
    r.number("finishParticleSize", c.finishSize);
    r.number("finishParticleSizeVariance", c.finishSizeVariance);
    r.number("rotationStart", c.startSpin);
    r.number("rotationStartVariance", c.startSpinVariance);
    r.number("rotationEnd", c.endSpin);
    r.number("rotationEndVariance", c.endSpinVariance);
    r.color("startColor", c.startColor);
    r.color("startColorVariance", c.startColorVariance);
    r.color("finishColor", c.finishColor);
    r.color("finishColorVariance", c.finishColorVariance);

    float src = float(kBlendSrcAlpha), dst = float(kBlendOne);
    r.number("blendFuncSource", src);
    r.number("blendFuncDestination", dst);
    // The factors are accepted or dropped as a pair; on a bad one c.blend keeps its additive
    // default.
    if (isBlendFactorNumber(src) && isBlendFactorNumber(dst)) {
        c.blend = BlendFunc{unsigned(src), unsigned(dst)};
    } else {
        log("particles %s: blend factors %g/%g are not GL blend factors, additive used", source.c_str(),
            double(src), double(dst));
    }

    if (const PlistValue* t = dict.find("textureFileName")) {
        // A wrong type is not fatal: the name stays empty, and ParticleSystem then draws its soft
        // dot.
        if (t->isString()) {
            c.textureFileName = t->getString();
        } else {
            log("particles %s: textureFileName is not a text", source.c_str());
        }
    }

    // The keys of both modes are read whatever the mode is; the emitter later uses only the set
    // that belongs to c.mode.
    r.number("gravityx", c.gravity.x);
    r.number("gravityy", c.gravity.y);
    r.number("speed", c.speed);
    r.number("speedVariance", c.speedVariance);
    r.number("radialAcceleration", c.radialAccel);
    r.number("radialAccelVariance", c.radialAccelVariance);
    r.number("tangentialAcceleration", c.tangentialAccel);
    r.number("tangentialAccelVariance", c.tangentialAccelVariance);
    // A flag: <true/>/<false/>, a number, or "true"/"false" as text.
    if (const PlistValue* b = dict.find("rotationIsDir")) {
        // The numeric reading goes first, with nonzero meaning true; NaN marks text such as
        // "true", which is left to asBool.
        const double d = b->asDouble(std::nan(""));
        c.rotationIsDir = std::isnan(d) ? b->asBool(false) : d != 0.0;
    }

    r.number("maxRadius", c.startRadius);
    r.number("maxRadiusVariance", c.startRadiusVariance);
    r.number("minRadius", c.endRadius);
    r.number("minRadiusVariance", c.endRadiusVariance);
    r.number("rotatePerSecond", c.rotatePerSecond);
    r.number("rotatePerSecondVariance", c.rotatePerSecondVariance);

    // Without an explicit rate, a full set of particles is spread over one
    // lifespan, so the system holds about maxParticles at any time.
    if (!r.number("emissionRate", c.emissionRate) || c.emissionRate < 0.f) {
        // With 300 particles and a lifespan of 1.5 s this gives 200 per second. A lifespan of 0
        // gives rate 0, so nothing is emitted. Negative rates from the file are replaced here as
        // well.
        c.emissionRate = c.life > 0.f ? float(c.maxParticles) / c.life : 0.f;
    }
    // A tiny positive lifespan can push the division above to infinity, which would make the
    // emission interval zero.
    if (!std::isfinite(c.emissionRate)) c.emissionRate = 0.f;

    out = c;
    return true;
}

// Returns before touching out when the text does not parse; the parsed tree lives only for this
// call.
bool ParticleConfig::fromData(const char* data, size_t size, const std::string& source, ParticleConfig& out) {
    PlistValue root;
    if (!parsePlist(data, size, source, root)) return false;
    return fromPlist(root, source, out);
}

}  // namespace eng
