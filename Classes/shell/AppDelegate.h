// AppDelegate: the game's application object. Configures the engine when
// launching has finished (screen adaptation, 60 frames per second, the
// loading scene, the random choices seeded) and pauses and resumes with the
// device. It owns the Game, made with it and ended with it.
#pragma once
#include "engine/platform/Application.h"
#include "shell/Game.h"

class AppDelegate : public eng::Application {
public:
    // Makes the app's Game, which becomes the current one.
    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The seed of the launch's random choices: SALON_SEED from the
    // environment when it holds a number (tests pin it), else a fresh one.
    static unsigned launchSeed();

    // The game's state for this app: its scenes, sound and screen fit.
    Game& game() { return m_game; }

private:
    Game m_game;
};
