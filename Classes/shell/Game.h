// Game: the game's own state for one run of the app — the sound switches,
// the screen fit, the shown language's texts, the chosen model and look (with the finished makeup's
// canvas), the back key's dispatcher, whether the home scene was entered
// before, and what builds the scenes the flow answers with. The app delegate
// owns one and hands it to the first scene's factory; every scene hands it
// on to the factory of the scene after it. Tests make one per case.
//
// The newest Game still alive is the current one. The scenes' old doors —
// AudioUtil::getInstance(), AdapterScreen::getInstance(),
// SingleTon<GameController>::getInstance(), KeypadDispatchCenter::getInstance()
// — are thin accessors that answer the current Game's members. With no Game
// alive they report the programming error through the assertion report and
// answer null; nothing is made behind the caller's back.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "shell/AdapterScreen.h"
#include "shell/GameController.h"
#include "shell/SceneFlow.h"
#include "shell/TextTable.h"

class AudioUtil;

class Game {
public:
    // Becomes the current Game.
    Game();
    // The Game made before it that is still alive becomes current again.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The current Game, or null (without a report).
    static Game* current();
    // The current Game; reports the programming error when there is none
    // (`who` names the door asked) and answers null.
    static Game* require(const char* who);

    // Built on first use, which reads the stored sound switches: the store
    // belongs to the engine context, which may start after the Game.
    AudioUtil& audio();
    AdapterScreen& screen() { return m_screen; }
    GameController& controller() { return m_controller; }
    // The texts in the shown language (English until chooseLanguage()).
    TextTable& texts() { return m_texts; }
    // Shows the best of the game's languages for the device's preferences
    // (BCP 47 tags, best first): its table, and its fonts as the running
    // engine's fallback fonts. Returns the tag shown.
    std::string chooseLanguage(const std::vector<std::string>& preferred);
    // The back key's dispatcher (a KeypadDispatchCenter, ui/): the interface
    // floor, above this one, builds it on first use, when its key listener
    // can go to the running engine's event dispatcher. Null until then.
    eng::Ref* backKeyDispatcher() const { return m_backKeyDispatcher.get(); }
    void setBackKeyDispatcher(eng::Ref* dispatcher) { m_backKeyDispatcher.reset(dispatcher); }

    // True the first time the home scene enters in this Game, false after.
    bool takeFirstHomeEntry();

    // What builds the scene of `id` that the flow answers a step from `from`
    // with (SceneFlow). Empty, the game's own factories build it (the flow
    // table's, flow/GameFlow.h); another builder stands in for them, for a
    // harness that runs the scenes with a factory of its own (one that fails
    // to build, as the engine may).
    using SceneBuilder = std::function<eng::Scene*(Game& game, SceneId id, SceneId from, FlowStep step)>;
    void setSceneBuilder(SceneBuilder builder) { m_sceneBuilder = std::move(builder); }
    const SceneBuilder& sceneBuilder() const { return m_sceneBuilder; }

private:
    std::unique_ptr<AudioUtil> m_audio;
    AdapterScreen m_screen;
    GameController m_controller;
    TextTable m_texts;
    eng::RefOwner<eng::Ref> m_backKeyDispatcher;
    bool m_homeEntered = false;
    SceneBuilder m_sceneBuilder;
};
