// BaseGameLayer: the common base of the three play scenes (spa, makeup,
// dress-up). Loads the scene's UI layout onto the interface sub-layer, drives
// the settings box that slides down from the top (home, reset, music and
// sound-effect switches), owns the three confirmation dialogs (back, home, reset), routes
// every top-level button to one click handler and answers the back key with
// the back dialog. Each scene supplies its layout, model and the actions the
// dialogs trigger.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "shell/SceneFlow.h"
#include "ui/QZLayer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Scene;
}
class Game;
class GirlReactions;
class IdleHint;
class PopUpLayer;

class BaseGameLayer : public QZLayer {
public:
    // Dialog codes for showDialog.
    enum DialogCode { kDialogBack = 0, kDialogHome = 1, kDialogReset = 2 };

    // Builds the layer: QZLayer, the scene's layout (initWidget), dialogs,
    // button routing, settings and music check boxes. False when the base
    // layer cannot be built.
    bool init() override;
    void onExit() override;

    // The Game the scene was built for, handed to its factory.
    Game& game() const { return *m_pGame; }

    // Which scene this is: the flow answers its next, back and home from it.
    virtual SceneId sceneId() const = 0;
    // Each scene loads its UI layout here and stores its root in m_pRootWidget.
    virtual void initWidget() = 0;
    virtual void initBackDialog();
    // A background sprite centred on the design box, on the background layer.
    virtual void setBackground(const std::string& path);
    virtual void reset();
    // Opens or closes the settings box; returns the new state.
    virtual bool switchSettings();
    // Closes the box if it is open (a panel opened over it must not share the
    // screen with its buttons); the settings button shows it closed.
    void closeSettings();
    // The music and sound-effect switches of the box show what is heard.
    void showSoundSwitches();
    // 0 back, 1 home, 2 reset; any other code does nothing.
    virtual void showDialog(int code);
    // Every top-level button. Back pops the back dialog, next runs the scene's
    // nextStep; nothing is taken once the scene is leaving.
    virtual void clickCallback(eng::Ref* sender, eng::ui::TouchEventType type);
    // The scene's own step for the next button (turn a page, move on to the
    // next scene, show the share screen). True when it was taken: the next
    // button's sound plays then.
    virtual bool nextStep() { return false; }
    // Back to the model selection (marking the scene as leaving; nothing
    // when it is leaving already).
    virtual void yesToBack();
    virtual void yesToHome();
    virtual void yesToRest();

    // A finished step: a short burst of sparkles over the model, one of
    // the praise lines and a smile; a step moved past with nothing done gets
    // one of the gentle lines and no sparkles. With a next scene, that scene
    // replaces this one once the cue has had its moment (the scene is kept
    // until then).
    static constexpr float kCelebrationTime = 0.9f;
    void celebrate(eng::Scene* next = nullptr);
    static const std::vector<std::string>& praiseVoices();
    static const std::vector<std::string>& gentleVoices();
    // Something of the scene's step was done (a tool used on the model, a
    // colour or an item put on): its finish is cheered.
    void markStepDone() { m_bStepDone = true; }
    bool isStepDone() const { return m_bStepDone; }
    bool isCelebrating() const { return m_pCelebrationNext != nullptr; }

    // The play scenes always handle the back key: the back dialog pops
    // (nothing while the scene is leaving).
    bool onBackKeyDown() override;

    // The idle hint: after a while without a touch a hand points at what
    // hintTarget names, while hintAllowed says it is not in the way.
    IdleHint* getIdleHint() const { return m_pIdleHint; }
    // What to try next; the base names the next button.
    virtual eng::Node* hintTarget();
    // Not while leaving or cheering, a transition runs, the settings box is
    // open, or a dialog, the gate or a page is open over the scene.
    virtual bool hintAllowed() const;
    // A tool, category or button the child has used: the hint moves on.
    void markTried(const eng::Node* node);

    bool isSettingsOpen() const { return m_bSettingsOpen; }
    eng::ui::Widget* getRootWidget() const { return m_pRootWidget; }
    eng::ui::Widget* getSettingsBox() const { return m_pSettingsBox; }
    eng::Node* getModel() const { return m_pModel; }
    // The girl's blinks, glances and smiles; null without a model armature.
    GirlReactions* getGirl() const { return m_pGirl; }
    PopUpLayer* getBackDialog() const { return m_pBackDialog; }
    PopUpLayer* getHomeDialog() const { return m_pHomeDialog; }
    PopUpLayer* getResetDialog() const { return m_pResetDialog; }
    bool isLeaving() const { return m_bLeaving; }

protected:
    BaseGameLayer() = default;
    ~BaseGameLayer() override;
    // Each scene's factory builds it with this step: the Game first, then init().
    bool initFor(Game& game);

    // Fades over to the given scene, marking this one as leaving unless told
    // otherwise. A scene that could not be built (null) leaves this one
    // usable: false.
    bool leaveTo(eng::Scene* scene, bool markLeaving = true);
    // Marks the scene as leaving and celebrates; the given scene replaces
    // this one after the celebration. False, doing nothing, for null.
    bool celebrateAndLeaveTo(eng::Scene* next);
    // Brings the scene's model to life (blinks, glances, smiles); each scene
    // calls it once its model armature is built.
    void initGirl();

    // The first node of the list, in order, that was not tried yet and is
    // shown on screen (with its centre inside frame, when given: a shelf or
    // list that scrolls); when none, the next button if it shows.
    eng::Node* firstUntried(const std::vector<eng::Node*>& inOrder, const eng::Node* frame = nullptr) const;

    Game* m_pGame = nullptr;  // weak: the app's Game outlives its scenes
    // The box starts closed (slid up and hidden).
    bool m_bSettingsOpen = false;
    eng::ui::Widget* m_pRootWidget = nullptr;
    eng::ui::Widget* m_pSettingsBox = nullptr;
    eng::Node* m_pModel = nullptr;
    GirlReactions* m_pGirl = nullptr;  // weak: a child of the model
    PopUpLayer* m_pBackDialog = nullptr;
    PopUpLayer* m_pHomeDialog = nullptr;
    PopUpLayer* m_pResetDialog = nullptr;
    eng::Scene* m_pCelebrationNext = nullptr;  // retained until it replaces this scene
    bool m_bLeaving = false;
    bool m_bStepDone = false;
    IdleHint* m_pIdleHint = nullptr;  // weak: a child of this layer
    std::set<const eng::Node*> m_tried;  // compared only, never followed
};
