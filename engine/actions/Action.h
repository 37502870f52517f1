// Actions change a node over time. Time is accumulated in double precision
// so that an action of d seconds at a fixed dt ends on frame ceil(d/dt)
// exactly (0.3 s at 60 fps ends on frame 18).
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/NodeServices.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // t from 0 to 1.
    virtual void update(float t) {}
    virtual bool isDone() const = 0;
    Node* getTarget() const { return m_pTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Node* m_pTarget = nullptr;  // not retained: the node owns its actions through the manager
    int m_tag = -1;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    // A fresh copy that can run on another node (sequences restart children).
    virtual FiniteTimeAction* clone() const = 0;

protected:
    float m_duration = 0.f;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }

protected:
    bool initWithDuration(float d);
    double m_elapsed = 0.0;
    bool m_firstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;

protected:
    bool m_done = false;
};

// Runs the actions of all nodes; driven by the scheduler every frame.
// Runs the actions of every node; the nodes reach it through NodeActions
// (scene/NodeServices.h), which the engine context installs.
class ActionManager : public Ref, public NodeActions {
public:
    // The current engine context's manager.
    static ActionManager* getInstance();
    ~ActionManager() override;
    void addAction(Action* action, Node* target, bool paused) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeAllActions();
    void removeAction(Action* action) override;
    void removeActionByTag(int tag, Node* target) override;
    Action* getActionByTag(int tag, const Node* target) const override;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    void update(float dt);
    // Whether an unpaused action is running (the frame would move something).
    bool hasRunningActions() const;

private:
    void purge();
    struct Entry { Action* action; Node* target; bool paused; bool removed; };
    std::vector<Entry> m_entries;
    bool m_updating = false;
};

}  // namespace eng
