// Dress: the dress-up scene. The model wearing the finished makeup, a list
// of clothing categories that open a grid of item icons, and the share
// screen from which the picture is saved to the photo album.
#pragma once
#include "ui/QZLayer.h"

namespace eng {
class Scene;
}

class Dress : public QZLayer {
public:
    static Dress* create();
    // The scene holding a new dress-up layer, or null.
    static eng::Scene* createScene();
    bool init() override;

protected:
    Dress() = default;
};
