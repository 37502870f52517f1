// Loading: the first scene. A background with a bear on which an eye
// animation and a chain of three sprite-sheet animations play; when the last
// link of the chain ends, the home scene slides in from the right.
#pragma once
#include "engine/math/Vec2.h"
#include "ui/QZLayer.h"

namespace eng {
class Scene;
}
class Game;

class Loading : public QZLayer {
public:
    // The scene holding a new loading layer, or null.
    static eng::Scene* createScene(Game& game);
    // The Game the scene was built for, handed to its factory.
    Game& game() const { return *m_pGame; }
    bool initScene();

    // Plays a rows x columns sprite sheet of frameCount frames once at
    // position, then calls animCallback with tag.
    void playAnim(int rows, int columns, int frameCount, const eng::Vec2& position, const char* path, int tag,
                  float delay);
    // One link of the chain has ended; data carries its tag.
    void animCallback(eng::Node* sprite, void* data);

protected:
    Game* m_pGame = nullptr;  // weak: the app's Game outlives its scenes
    Loading() = default;

    // Lower-left corner of the design box, shared with the background.
    eng::Vec2 m_origin;
};
