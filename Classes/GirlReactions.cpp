// GirlReactions: the model girl's blinks, glances toward the held tool and short smiles and giggles.
#include "GirlReactions.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "shell/AudioUtil.h"

using namespace eng;

namespace {
// Lids display indices.
const int kShutEyes = 0, kHappyEyes = 1, kNoDisplay = -1;
// How fast the irises move toward where they look, in units of the eye
// bone's parent per second at the bone's scale: a whole glance takes a few
// frames, and they stop exactly where they look (still eyes draw the same
// pixels frame after frame).
const float kLookSpeed = 100.f;
// A double blink now and then: the chance, and the short gap before it.
const float kDoubleBlinkChance = 0.2f, kDoubleBlinkGap = 0.25f;
// The face around the lids and the mouth reaches this many times half their
// distance from the midpoint between them (about the face's outline).
const float kFaceReach = 3.f;
}  // namespace

GirlReactions* GirlReactions::attach(Armature* girl, unsigned seed, AudioUtil& audio) {
    if (!girl) return nullptr;
    GirlReactions* reactions = createAutoreleased<GirlReactions>(girl, seed, audio);
    if (reactions) girl->addChild(reactions);
    return reactions;
}

void GirlReactions::wearFaceParts(Armature* girl, const std::string& folder, int modelId) {
    if (!girl) return;
    struct Part { const char* bone; int display; const char* picture; };
    const Part parts[] = {{"lids", kShutEyes, "lids"}, {"lids", kHappyEyes, "happy_lids"}, {"smile", 0, "smile"}};
    for (const Part& part : parts) {
        Bone* bone = girl->getBone(part.bone);
        auto* display = bone ? dynamic_cast<Sprite*>(bone->getDisplay(part.display)) : nullptr;
        if (!display) continue;
        const std::string path = folder + "/model_" + std::to_string(modelId) + "/" + part.picture + ".png";
        Sprite* picture = Sprite::create(path);
        // The display keeps its place and anchor, which come from the armature.
        if (picture && picture->getSpriteFrame()) display->setSpriteFrame(picture->getSpriteFrame());
    }
}

bool GirlReactions::init(Armature* girl, unsigned seed, AudioUtil& audio) {
    if (!Node::init() || !girl) return false;
    m_pAudio = &audio;
    setName("girlReactions");
    m_pGirl = girl;
    m_pEye = girl->getBone("eye");
    m_pLids = girl->getBone("lids");
    m_pSmile = girl->getBone("smile");
    if (m_pEye) m_eyeRest = m_pEye->getPosition();
    this->seed(seed);

    auto* listener = EventListenerTouchOneByOne::create();
    // Taps on her face also reach whatever lies under it.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return faceTouchBegan(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { faceTouchEnded(t, e); };
    listener->onTouchCancelled = [](Touch*, Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    return true;
}

void GirlReactions::seed(unsigned value) {
    m_random.seed(value);
    m_untilBlink = nextBlinkGap();
}

float GirlReactions::nextBlinkGap() {
    std::uniform_real_distribution<float> gap(kBlinkGapMin, kBlinkGapMax);
    std::uniform_real_distribution<float> chance(0.f, 1.f);
    const float next = gap(m_random);
    return chance(m_random) < kDoubleBlinkChance ? kDoubleBlinkGap : next;
}

void GirlReactions::lookAt(const Vec2& worldPoint) {
    m_bFollowing = true;
    if (!m_pEye || !m_pGirl) return;
    // The direction from the eyes to the point, in the armature's space.
    const AffineTransform toGirl = m_pGirl->getNodeToWorldTransform().inverse();
    const AffineTransform& eyes = m_pEye->getArmatureTransform();
    const Vec2 towards = toGirl.apply(worldPoint) - Vec2(eyes.tx, eyes.ty);
    const float length = towards.length();
    if (length < 1e-3f) {
        m_lookTarget = Vec2();
        return;
    }
    // Full glance once the tool is a face's width away; nearer, a little less.
    const float reach = std::min(1.f, length / 150.f);
    const float scale = m_pEye->getScaleX();
    m_lookTarget = Vec2(towards.x / length * kLookAcross * reach * scale,
                        towards.y / length * kLookUpDown * reach * scale);
}

void GirlReactions::lookAhead() {
    m_bFollowing = false;
    m_lookTarget = Vec2();
}

bool GirlReactions::react(Reaction reaction, bool force) {
    if (reaction == Reaction::kNone) return false;
    if (!force && m_sinceReaction < kReactionGap) return false;
    m_reaction = reaction;
    m_reactionLeft = kReactionTime;
    m_sinceReaction = 0.f;
    if (m_pSmile) m_pSmile->changeDisplayWithIndex(0, false);
    showLids();
    if (reaction == Reaction::kGiggle) m_pAudio->playEffect(kGiggleVoice);
    return true;
}

void GirlReactions::showLids() {
    if (!m_pLids) return;
    int index = kNoDisplay;
    if (m_reaction == Reaction::kGiggle && m_pLids->getDisplayCount() > kHappyEyes) index = kHappyEyes;
    else if (m_blinkLeft > 0.f) index = kShutEyes;
    m_pLids->changeDisplayWithIndex(index, false);
}

void GirlReactions::update(float dt) {
    m_sinceReaction += dt;
    if (m_reactionLeft > 0.f) {
        m_reactionLeft -= dt;
        if (m_reactionLeft <= 0.f) {
            m_reactionLeft = 0.f;
            m_reaction = Reaction::kNone;
            if (m_pSmile) m_pSmile->changeDisplayWithIndex(kNoDisplay, false);
        }
    }
    if (m_blinkLeft > 0.f) {
        m_blinkLeft = std::max(0.f, m_blinkLeft - dt);
    } else {
        m_untilBlink -= dt;
        if (m_untilBlink <= 0.f) {
            m_blinkLeft = kBlinkTime;
            m_untilBlink = nextBlinkGap();
        }
    }
    showLids();

    if (m_pEye) {
        const Vec2 way = m_lookTarget - m_lookOffset;
        const float step = kLookSpeed * m_pEye->getScaleX() * dt;
        m_lookOffset = way.length() <= step ? m_lookTarget : m_lookOffset + way * (step / way.length());
        const Vec2 at = m_eyeRest + m_lookOffset;
        if (at.x != m_pEye->getPosition().x || at.y != m_pEye->getPosition().y) m_pEye->setPosition(at);
    }
}

FrameNeed GirlReactions::getUpdateFrameNeed() const {
    // The eyes on their way or a reaction showing want every frame; the
    // blink timer alone is ambient.
    const bool moving = m_lookOffset.x != m_lookTarget.x || m_lookOffset.y != m_lookTarget.y;
    return moving || m_reactionLeft > 0.f ? FrameNeed::kFull : FrameNeed::kAmbient;
}

Rect GirlReactions::getFaceBox() const {
    if (!m_pGirl || !m_pLids || !m_pSmile) return Rect();
    const AffineTransform& lids = m_pLids->getArmatureTransform();
    const AffineTransform& mouth = m_pSmile->getArmatureTransform();
    const Vec2 a(lids.tx, lids.ty), b(mouth.tx, mouth.ty);
    const Vec2 mid = (a + b) * 0.5f;
    const float reach = a.distance(b) * 0.5f * kFaceReach;
    const Rect local(mid.x - reach, mid.y - reach, reach * 2, reach * 2);
    return rectApplyTransform(local, m_pGirl->getNodeToWorldTransform());
}

bool GirlReactions::faceTouchBegan(Touch* touch, Event*) {
    if (m_bFollowing || !m_pGirl) return false;
    for (const Node* node = m_pGirl; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return getFaceBox().containsPoint(touch->getLocation());
}

void GirlReactions::faceTouchEnded(Touch* touch, Event*) {
    if (m_bFollowing || !m_pGirl) return;
    const AffineTransform toGirl = m_pGirl->getNodeToWorldTransform().inverse();
    const float moved = toGirl.apply(touch->getLocation()).distance(toGirl.apply(touch->getStartLocation()));
    if (moved > kTapSlop || !getFaceBox().containsPoint(touch->getLocation())) return;
    react(Reaction::kGiggle);
}
