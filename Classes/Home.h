// Home: the title screen. Background, the home layout (play, more games,
// music switch, the album of saved photos), falling snow, and the quit
// question on the back key.
#pragma once
#include "engine/core/RefVector.h"
#include "engine/renderer/Texture2D.h"
#include "ui/QZLayer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Scene;
}
class Game;
class PopUpLayer;

class Home : public QZLayer {
public:
    static Home* create(Game& game);
    // The scene holding a new home layer of the game, or null.
    static eng::Scene* createScene(Game& game);
    bool init() override;
    void onEnter() override;
    // The quit question, unless it is on screen already.
    bool onBackKeyDown() override;

    void clickCallback(eng::Ref* sender, eng::ui::TouchEventType type);
    // Ends the engine's main loop, which closes the app.
    void yesBtn();
    // Discards the quit dialog; the next back key builds a fresh one.
    void noBtn();

    // The Game the scene was built for, handed to its factory.
    Game& game() const { return *m_pGame; }
    PopUpLayer* getQuitDialog() const { return m_pQuitDialog; }
    bool isLeaving() const { return m_bLeaving; }

protected:
    Home() = default;
    void showQuitDialog();

    // Whose home this is: asked on entering whether it is the first entry.
    Game* m_pGame = nullptr;  // weak: the app's Game outlives its scenes
    bool m_bLeaving = false;
    PopUpLayer* m_pQuitDialog = nullptr;
    // The model selection's first pictures, loaded ahead while home shows
    // and held until home goes (the selection then holds what it shows).
    eng::RefVector<eng::Texture2D> m_preloadedPictures;
};
