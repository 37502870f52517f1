// Spa: the first play scene. The chosen model as an armature in front of the
// spa background, some bones covered by canvases pre-filled with a "before"
// picture (which erase tools wipe), the tools on the swipeable shelf built
// from the tool table, and an arc of hidden froth balls for the shampoo.
// Each tool's sounds and stamp are the spa tool kit (SpaToolKit.h).
#pragma once
#include <string>
#include <vector>

#include "BaseGameLayer.h"
#include "engine/core/RefMap.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/core/RefVector.h"

namespace eng {
class Armature;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace eng
class SpaPageControl;
class SpaTool;

class Spa : public BaseGameLayer {
public:
    static Spa* create(Game& game);
    // The scene holding a new spa layer, or null.
    static eng::Scene* createScene(Game& game);
    ~Spa() override;

    bool init() override;
    void onEnter() override;

    void initScribbles();
    void initModel();
    void initToolPage();
    void initShampoo();
    // The tool shelf across the whole screen near its bottom edge.
    void placeToolShelf();
    void onScreenChanged() override;

    SceneId sceneId() const override { return SceneId::kSpa; }
    void initWidget() override;
    void reset() override;
    // Back to the model selection; unlike the other play scenes the spa is
    // not marked as leaving on the way.
    void yesToBack() override;
    // The next page of tools; after the last one, on to makeup.
    bool nextStep() override;

    // Tool callbacks; points are the world positions of the tool's working point.
    void spaToolDown(SpaTool* tool, const eng::Vec2& point);
    // The idle hint points at the next shelf tool not used yet.
    eng::Node* hintTarget() override;
    void spaToolMove(SpaTool* tool, const eng::Vec2& from, const eng::Vec2& to);
    void spaToolUp(SpaTool* tool, const eng::Vec2& point);

    // The first froth ball under the point whose visibility equals the flag.
    eng::Sprite* getShampooBall(const eng::Vec2& point, bool visible);
    void changeShampooBall(eng::Sprite* ball, bool show);
    // The powder star's flight.
    void bezierAction();
    // One eye drop leaves the dropper's tip, falls and, where it lands,
    // wipes the red veins of the dropper's bone; one landing on an eye runs
    // over that whole eye white.
    void releaseEyeDrop();
    void landEyeDrop(const eng::Vec2& point);
    // Where a drop let go now lands (world): straight below the tip.
    eng::Vec2 eyeDropLanding() const { return m_eyeDropTip - eng::Vec2(0, kEyeDropFall); }
    // The eye (0 left, 1 right) whose opening holds the world point, or -1.
    int eyeAt(const eng::Vec2& point) const;
    // The centre of an eye's opening (0 left, 1 right), world.
    eng::Vec2 eyeCentre(int eye) const;
    // How far a drop falls from the tip (units): just enough that the
    // bottle held with its drop over the pupil stays clear of the upper lid.
    // How long the fall takes (seconds), and how often the held dropper
    // lets a drop go.
    static constexpr float kEyeDropFall = 56.f;
    static constexpr float kEyeDropFallTime = 0.22f;
    static constexpr float kEyeDropInterval = 0.5f;
    // How far the landed drop runs from where it fell (units).
    static constexpr float kEyeDropSplash = 10.f;
    // The eye openings, from the model's centre (units, y up): centres and
    // half extents, the same for every girl.
    static constexpr float kEyeDx = 72.f, kEyeDy = 10.f;
    static constexpr float kEyeRx = 34.f, kEyeRy = 40.f;
    // Where the spray's mist comes down, from the nozzle (world units): the
    // end of a drop's flight in the mist effect, or zero without one.
    eng::Vec2 mistReach() const;
    void playPickSound(const std::string& data);
    unsigned playUseSound(const std::string& data);

    // The scene's state, for inspection.
    eng::Armature* getArmature() const;
    SpaPageControl* getPageControl() const { return m_pPageControl; }
    const eng::RefVector<eng::Sprite>& getFrothBalls() const { return m_frothBalls; }
    eng::Sprite* getWaterDrops() const { return m_pWaterDrops; }
    // The mark under the held dropper where its next drop lands.
    eng::Sprite* getEyeDropAim() const { return m_pEyeDropAim; }
    eng::ParticleSystem* getShower() const { return m_pShower; }
    eng::ParticleSystem* getDryer() const { return m_pDryer; }
    unsigned getUseSoundId() const { return m_useSoundId; }
    const eng::RefVector<ScribbleArmatureNode>& getActiveCanvases() const { return m_activeCanvases; }
    ScribbleArmatureNode* getBrushCanvas(const std::string& bone) const { return m_brushCanvases.at(bone); }
    ScribbleArmatureNode* getEraseCanvas(const std::string& bone) const { return m_eraseCanvases.at(bone); }
    const std::vector<std::string>& getEraseBones() const { return m_eraseBones; }
    // The bones covered by a canvas pre-filled with their "before" picture.
    static const std::vector<std::string>& eraseBones();
    // Path of the model's armature export for model id n.
    static std::string exportFilePath(int modelId);
    static std::string armatureName(int modelId);

protected:
    Spa() = default;

    eng::RefVector<eng::Sprite> m_frothBalls;
    eng::Sprite* m_pWaterDrops = nullptr;
    unsigned m_useSoundId = 0;
    SpaPageControl* m_pPageControl = nullptr;
    eng::ParticleSystem* m_pShower = nullptr;
    eng::ParticleSystem* m_pDryer = nullptr;
    eng::RefVector<ScribbleArmatureNode> m_activeCanvases;
    std::vector<std::string> m_eraseBones;
    eng::RefMap<std::string, ScribbleArmatureNode> m_brushCanvases;
    eng::RefMap<std::string, ScribbleArmatureNode> m_eraseCanvases;
    // The held dropper's tip (world) and the bone its drops clean.
    eng::Vec2 m_eyeDropTip;
    std::string m_eyeDropBone;
    eng::Sprite* m_pEyeDropAim = nullptr;
    // The export registered by this layer, unregistered when it is destroyed.
    std::string m_exportFile;
};
