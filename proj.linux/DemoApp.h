// Engine demo shown until the game's application is plugged in: a sprite
// that moves and fades, then a one-second fade to a second scene.
#pragma once
#include "engine/platform/Application.h"

namespace eng {
class Scene;
class Texture2D;
}  // namespace eng

class DemoApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static eng::Scene* createFirstScene();
    static eng::Scene* createSecondScene();

private:
    // A picture made at run time, since no content pack is needed.
    static eng::Texture2D* badgeTexture();
};
