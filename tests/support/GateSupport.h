// Test helpers for the grown-up gate: the gate open on the running scene,
// and a grown-up's answer to it. Header-only: the support library does not
// link the game.
#pragma once
#include <string>

#include "GrownUpGate.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// The grown-up gate open on the running scene's layer, or null.
inline GrownUpGate* openGate() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    auto* layer = dynamic_cast<QZLayer*>(scene->getChildren().front());
    if (!layer) return nullptr;
    for (eng::Node* child : layer->getUILayer()->getChildren())
        if (auto* gate = dynamic_cast<GrownUpGate*>(child)) return gate->isOpen() ? gate : nullptr;
    return nullptr;
}

// A grown-up types the answer on the open gate; false when none is open.
inline bool answerGate() {
    GrownUpGate* gate = openGate();
    if (!gate) return false;
    for (char digit : std::to_string(gate->getAnswer())) gate->pressDigit(digit - '0');
    return true;
}

}  // namespace testsupport
