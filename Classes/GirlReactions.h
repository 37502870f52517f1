// GirlReactions: makes a model girl's armature feel alive. She blinks now
// and then, her eyes turn toward the tool being held, and she smiles or
// giggles (a step done, a tap on her face with no tool, a new look shown).
//
// It works on three bones every girl's armature has: "eye" (the irises,
// moved a few units toward the tool), "lids" (display 0 shut eyes for a
// blink, 1 closed smiling eyes for a giggle, none otherwise) and "smile"
// (display 0 an open smile, none otherwise). An armature without them gets
// no reaction of that part. The armatures draw those bones under every
// painting canvas, and nothing here moves any other bone, so a reaction
// never hides paint nor moves a canvas under the finger.
//
// Added as a child of the girl's armature: it draws nothing, and its touch
// listener (which swallows nothing) sees a tap after everything drawn over
// the girl has had its say.
#pragma once
#include <random>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Armature;
class Bone;
class Event;
class Touch;
}  // namespace eng

class AudioUtil;

class GirlReactions : public eng::Node {
public:
    enum class Reaction { kNone, kSmile, kGiggle };

    // A smile or giggle lasts this long; a new one is refused until this
    // long after the last one began (unless forced).
    static constexpr float kReactionTime = 0.9f;
    static constexpr float kReactionGap = 3.f;
    // Eyes stay shut this long in a blink; blinks come this far apart.
    static constexpr float kBlinkTime = 0.14f;
    static constexpr float kBlinkGapMin = 2.5f, kBlinkGapMax = 5.5f;
    // How far the irises travel toward a tool, in units of the eye bone's
    // parent at the bone's own scale, across and up or down.
    static constexpr float kLookAcross = 7.f, kLookUpDown = 4.f;
    // A touch on the face moving less than this (armature units) is a tap.
    static constexpr float kTapSlop = 24.f;
    static constexpr const char* kGiggleVoice = "Sound/Model/female_vemi_giggle_ovalo.mp3";

    // Adds the reactions to the girl (as a child of her armature). The
    // seed fixes when she blinks; her giggle plays through audio. Null
    // without an armature.
    static GirlReactions* attach(eng::Armature* girl, unsigned seed, AudioUtil& audio);

    // Gives an armature drawn with another girl's face parts (one export
    // shared by the four girls) the lids and smile of girl modelId, read
    // from folder + "/model_<n>/" + "lids", "happy_lids" or "smile" + ".png".
    static void wearFaceParts(eng::Armature* girl, const std::string& folder, int modelId);
    static constexpr const char* kCloseUpParts = "content/face";

    // While a tool is held its working point (world coordinates) draws her
    // eyes; lookAhead lets them return.
    void lookAt(const eng::Vec2& worldPoint);
    void lookAhead();
    bool isFollowing() const { return m_bFollowing; }
    // The irises' present offset from where they rest (eye bone's parent space).
    eng::Vec2 getLookOffset() const { return m_lookOffset; }

    // Starts a reaction; false (nothing changes) within kReactionGap of the
    // last one unless forced. A giggle also plays its voice.
    bool react(Reaction reaction, bool force = false);
    Reaction getReaction() const { return m_reaction; }
    bool isBlinking() const { return m_blinkLeft > 0.f; }
    // Where a tap makes her react: the face around eyes and mouth, in world
    // coordinates.
    eng::Rect getFaceBox() const;
    // Restarts the blink timing from a seed.
    void seed(unsigned value);

    void update(float dt) override;
    eng::FrameNeed getUpdateFrameNeed() const override;
    const char* getTypeName() const override { return "GirlReactions"; }

    using Node::init;
    bool init(eng::Armature* girl, unsigned seed, AudioUtil& audio);

protected:
    GirlReactions() = default;

private:
    bool faceTouchBegan(eng::Touch* touch, eng::Event* event);
    void faceTouchEnded(eng::Touch* touch, eng::Event* event);
    void showLids();
    float nextBlinkGap();

    eng::Armature* m_pGirl = nullptr;  // weak: the parent
    AudioUtil* m_pAudio = nullptr;     // weak: the Game's, which outlives its scenes
    eng::Bone* m_pEye = nullptr;       // weak: bones live with the armature
    eng::Bone* m_pLids = nullptr;
    eng::Bone* m_pSmile = nullptr;
    eng::Vec2 m_eyeRest;
    eng::Vec2 m_lookOffset, m_lookTarget;
    bool m_bFollowing = false;
    Reaction m_reaction = Reaction::kNone;
    float m_reactionLeft = 0.f;
    float m_sinceReaction = kReactionGap;
    float m_blinkLeft = 0.f;
    float m_untilBlink = 0.f;
    std::mt19937 m_random;
};
