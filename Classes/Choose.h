// Choose: the model selection. Four overlapping model pictures are shape
// buttons, so a touch on a transparent part of a front picture selects the
// model behind it. A pick stores the model number in the game state, plays a
// voice line, bursts sparkles at the picture and fades to the spa; back
// returns home.
#pragma once
#include <string>
#include <vector>

#include "engine/core/RefVector.h"
#include "ui/QZLayer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Scene;
}
class Game;
class ShapeButton;

class Choose : public QZLayer {
public:
    static Choose* create(Game& game);
    // The scene holding a new selection layer, or null.
    static eng::Scene* createScene(Game& game);
    // The Game the scene was built for, handed to its factory.
    Game& game() const { return *m_pGame; }
    // What the selection shows first (its background and the four models),
    // for the screen before it to load ahead.
    static std::vector<std::string> getPicturesToPreload();
    bool init() override;
    void onEnter() override;

    // True when opened from the home scene's play button.
    void setPlay(bool play) { m_bPlay = play; }
    void initShapButton();
    void initSounds();
    void clickCallback(eng::Ref* sender, eng::ui::TouchEventType type);
    void modelClick(ShapeButton* button);
    // The back button: home, with a fade (nothing once leaving).
    void goBack();
    // The back key does what the back button does.
    bool onBackKeyDown() override;

    const eng::RefVector<ShapeButton>& getModelButtons() const { return m_modelButtons; }
    bool isLeaving() const { return m_bLeaving; }

protected:
    Game* m_pGame = nullptr;  // weak: the app's Game outlives its scenes
    Choose() = default;

    eng::RefVector<ShapeButton> m_modelButtons;
    std::vector<std::string> m_voiceLines;
    bool m_bLeaving = false;
    bool m_bPlay = false;
};
