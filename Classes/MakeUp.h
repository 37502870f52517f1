// MakeUp: the makeup scene. The chosen model's face as an armature, a paged
// shelf of categories, a side box with a grid of colours or items, and the
// painting tools that reveal the chosen colour where their tip is dragged.
#pragma once
#include "ui/QZLayer.h"

namespace eng {
class Scene;
}

class MakeUp : public QZLayer {
public:
    static MakeUp* create();
    // The scene holding a new makeup layer, or null.
    static eng::Scene* createScene();
    bool init() override;

protected:
    MakeUp() = default;
};
