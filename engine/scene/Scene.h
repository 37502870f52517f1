// The root of a screen: a node the size of the visible area that the
// director runs.
#pragma once
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace eng
