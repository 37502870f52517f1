// Scene transitions. While one runs the director delivers no touch or key
// event. The incoming scene enters before the outgoing one exits.
#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    Scene* getInScene() const { return m_pInScene; }
    Scene* getOutScene() const { return m_pOutScene; }
    float getDuration() const { return m_duration; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    const char* getTypeName() const override { return "TransitionScene"; }
    // Called when the transition has run: the director switches to the
    // incoming scene.
    void finish();

protected:
    TransitionScene() = default;
    bool initWithDuration(float t, Scene* scene);
    virtual void onStart() {}
    Scene* m_pInScene = nullptr;   // retained
    Scene* m_pOutScene = nullptr;  // retained
    float m_duration = 0.f;
    bool m_inSceneOnTop = true;
    bool m_cleanupOutScene = true;  // false when the outgoing scene was pushed over
    bool m_finished = false;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, const VisitState& state) override;
    using Node::visit;
};

// Fades the outgoing scene to a colour (black by default), then the
// incoming one in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    const char* getTypeName() const override { return "TransitionFade"; }

protected:
    void onStart() override;
    Color3B m_color = Color3B::BLACK;
};

// The incoming scene slides in from the right over the outgoing one.
class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);
    const char* getTypeName() const override { return "TransitionSlideInR"; }

protected:
    void onStart() override;
};

}  // namespace eng
