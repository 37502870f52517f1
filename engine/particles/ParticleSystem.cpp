// The particle system node: file loading, texture choice, update and drawing.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/PlistValue.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace eng {

const char* const ParticleSystem::kSoftDotTextureKey = "particles/soft-dot";

namespace {

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleasedWith<ParticleSystem>(&ParticleSystem::initWithFile, plistFile);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& textureBaseDir) {
    return createAutoreleasedWith<ParticleSystem>(&ParticleSystem::initWithConfig, config, textureBaseDir);
}

ParticleSystem::~ParticleSystem() { ENG_SAFE_RELEASE(m_pTexture); }

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    PlistValue root;
    if (!readPlistFile(plistFile, root)) return false;  // logged with the path
    ParticleConfig config;
    if (!ParticleConfig::fromPlist(root, plistFile, config)) return false;
    m_sourceFile = plistFile;
    if (!initWithConfig(config, folderOf(plistFile))) return false;
    setPosition(config.sourcePosition);
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& textureBaseDir) {
    if (!Node::init()) return false;
    m_emitter.setConfig(config);
    m_blend = config.blend;
    Texture2D* texture = loadTexture(config.textureFileName, textureBaseDir);
    setTexture(texture);
    // The emitter's own origin is the node's origin: centre the anchor on
    // a zero-sized node so that rotation and scale pivot there.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    scheduleUpdate();
    return true;
}

Texture2D* ParticleSystem::loadTexture(const std::string& name, const std::string& baseDir) {
    const std::string source = m_sourceFile.empty() ? std::string("(config)") : m_sourceFile;
    if (name.empty()) {
        log("particles %s: no textureFileName, drawing a soft dot", source.c_str());
        return nullptr;
    }
    // Taken against the particle file's folder first: it may not climb out.
    if (!AssetSource::isSafeRelativeName(name)) {
        log("particles %s: texture name \"%s\" leaves the content folders, drawing a soft dot", source.c_str(),
            name.c_str());
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string path;
    if (!baseDir.empty() && files->isFileExist(baseDir + "/" + name)) {
        path = baseDir + "/" + name;
    } else if (files->isFileExist(name)) {
        path = name;
    } else {
        log("particles %s: texture %s not found, drawing a soft dot", source.c_str(), name.c_str());
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    if (!texture) log("particles %s: texture %s cannot be loaded, drawing a soft dot", source.c_str(), path.c_str());
    return texture;
}

Texture2D* ParticleSystem::softDotTexture() {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* t = cache->getTextureForKey(kSoftDotTextureKey)) return t;
    // White with alpha falling smoothly from the centre to the rim.
    constexpr int kSize = 32;
    std::vector<uint8_t> rgba(size_t(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float t = d >= 1.f ? 0.f : 1.f - d;
            const float a = t * t * (3.f - 2.f * t);  // smoothstep
            uint8_t* px = &rgba[size_t((y * kSize + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = uint8_t(std::lround(a * 255.f));
        }
    }
    Image* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithRawData(rgba.data(), kSize, kSize)) texture = cache->addImage(image, kSoftDotTextureKey);
    image->release();
    return texture;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    m_usingSoftDot = texture == nullptr;
    if (!texture) texture = softDotTexture();
    if (texture == m_pTexture) return;
    ENG_SAFE_RETAIN(texture);
    ENG_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Re-arms the update when the node was removed with cleanup and added again.
    if (!m_updateScheduled) scheduleUpdate();
}

void ParticleSystem::resetSystem() { m_emitter.reset(); }

void ParticleSystem::stopSystem() { m_emitter.stop(); }

Vec2 ParticleSystem::emitterWorldOrigin() const {
    // The node has no size, so its anchor adds nothing: the origin is (0, 0).
    return getNodeToWorldTransform().apply(Vec2::ZERO);
}

void ParticleSystem::update(float dt) {
    m_emitter.update(dt, emitterWorldOrigin());
    if (m_autoRemoveOnFinish && !m_emitter.isActive() && m_emitter.getParticleCount() == 0 && m_pParent) {
        // Keep this object alive until the end of the frame: the scheduler
        // is still inside this call.
        retain();
        autorelease();
        m_autoRemoveOnFinish = false;
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform, const VisitState& state) {
    if (!renderer || !m_pTexture) return;
    const std::vector<Particle>& particles = m_emitter.getParticles();
    if (particles.empty()) return;
    static const std::string kDefaultProgram = GLProgramCache::kPositionTextureColor;  // no string per frame
    GLProgram* program = m_pGLProgram ? m_pGLProgram : GLProgramCache::getInstance()->getGLProgram(kDefaultProgram);
    if (!program) return;

    // A premultiplied texture already carries alpha in its colour, so the
    // vertex colour is premultiplied too and SRC_ALPHA becomes ONE; the
    // usual additive (SRC_ALPHA, ONE) then still adds light, and
    // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) blends normally.
    const bool premultiplied = m_pTexture->hasPremultipliedAlpha();
    BlendFunc blend = m_blend;
    if (premultiplied && blend.src == GL_SRC_ALPHA) blend.src = GL_ONE;

    float top = 0.f, bottom = 1.f;
    if (m_pTexture->isFlippedY()) std::swap(top, bottom);

    // Free particles sit at their birth point in the world; the node's
    // current rotation and scale still apply to their offsets.
    const AffineTransform linear = AffineTransform::make(transform.a, transform.b, transform.c, transform.d, 0, 0);
    const bool free = m_positionType == PositionType::Free;

    auto byte = [](float v) { return uint8_t(v <= 0.f ? 0 : v >= 1.f ? 255 : int(v * 255.f + 0.5f)); };
    // Room for the most particles there can be, so that frames allocate nothing.
    if (m_quads.capacity() < particles.size())
        m_quads.reserve(std::max(particles.size(), size_t(std::max(0, getTotalParticles()))));
    m_quads.resize(particles.size());
    size_t n = 0;
    for (const Particle& p : particles) {
        const float a = std::min(1.f, std::max(0.f, p.color.a)) * state.opacity;
        float r = p.color.r * state.color.r, g = p.color.g * state.color.g, b = p.color.b * state.color.b;
        if (premultiplied) {
            r *= a;
            g *= a;
            b *= a;
        }
        const uint8_t cr = byte(r), cg = byte(g), cb = byte(b), ca = byte(a);
        const Vec2 centre = free ? p.birthPos + linear.apply(p.pos) : transform.apply(p.pos);
        const float h = p.size * 0.5f;
        // Clockwise spin in degrees, as for nodes.
        const float rad = -p.rotation * 3.14159265358979323846f / 180.f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 local(x * cs - y * sn, x * sn + y * cs);
            const Vec2 w = centre + linear.apply(local);
            return V2F_C4B_T2F{w.x, w.y, cr, cg, cb, ca, u, v};
        };
        Quad& q = m_quads[n++];
        q.bl = corner(-h, -h, 0.f, bottom);
        q.br = corner(h, -h, 1.f, bottom);
        q.tl = corner(-h, h, 0.f, top);
        q.tr = corner(h, h, 1.f, top);
    }
    renderer->addQuads(m_pTexture, program, blend, m_quads.data(), n);
}

}  // namespace eng
