// The concrete actions. Every create() returns an autoreleased action.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefVector.h"

namespace eng {

// Declares property changes over time, actions that act once, and composites that run other
// actions. Interval actions that keep the inherited step() receive their progress t in update(),
// while instant actions get a single update(1) per start. Sequence, Spawn, Repeat and
// RepeatForever replace step() to pass real time to their children. A child stores its own target
// and elapsed time, so one object cannot serve two running parents; clone() gives the second
// parent its own.
class SpriteFrame;

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
protected:
    // create() is given no node, so m_start means nothing until the action has been started on
    // one.
    Vec2 m_end, m_start;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
protected:
    Vec2 m_delta, m_start;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
protected:
    float m_endX = 1, m_endY = 1, m_startX = 1, m_startY = 1;
};

// Has no update() of its own: ScaleTo::update() runs on each step, using the start and end fields
// inherited from there.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
protected:
    float m_byX = 1, m_byY = 1;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
protected:
    float m_end = 0, m_start = 0, m_diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
protected:
    float m_by = 0, m_start = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
protected:
    uint8_t m_to = 255, m_from = 255;
};
// Adds only construction and cloning; starting and updating are those of FadeTo.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

// Without an update() override the empty one in Action runs, so only time passes. In a sequence at
// 60 fps, 0.5 s holds the next child back for 30 frames.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};
// Cubic Bezier relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
protected:
    BezierConfig m_config;
    Vec2 m_start;
};

// Runs its children one at a time, with the sum of their durations as its own. With two children
// of 0.1 s and a step of 0.15 s, the first ends and the second starts with the remaining 0.05 s.
// isDone() goes by the child index, not by elapsed time, so trailing instant actions still run.
class Sequence : public ActionInterval {
public:
    // Null entries are logged and skipped. An empty list gives a sequence of length 0 that is done
    // from the start.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Needs no terminating null. Each argument must convert to FiniteTimeAction*, which keeps
    // RepeatForever out at compile time.
    template <typename... A> static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Stops only the current child: earlier ones were stopped as they finished and later ones have
    // not been started.
    void stop() override;
    bool isDone() const override;
    Sequence* clone() const override;
    // Lets an ease or a repeat drive the sequence by progress.
    void update(float t) override;
protected:
    RefVector<FiniteTimeAction> m_actions;
    // Index of the running child; equal to the number of children once all have finished.
    size_t m_current = 0;
    bool m_started = false;
};

// Gives every unfinished child the same dt and lasts as long as the longest: children of 0.2 s and
// 0.5 s make 0.5 s.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A> static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    // True once no child has a target left, so step() must stop each child that finishes or the
    // spawn never ends.
    bool isDone() const override;
    Spawn* clone() const override;
    // Turns progress into a forward step: with a duration of 2 s, t = 0.5 and 0.6 s elapsed, it
    // steps by 0.4 s. A smaller t than before does not rewind.
    void update(float t) override;
protected:
    RefVector<FiniteTimeAction> m_actions;
};

// Restarts one inner action instead of copying it, so the inner action must reset fully in
// startWithTarget(). Zero times means done at once, without starting it.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    Repeat* clone() const override;
    void update(float t) override;
protected:
    // Retained by create() and released by the destructor.
    FiniteTimeAction* m_pInner = nullptr;
    // m_done counts finished runs and returns to 0 on each start.
    unsigned int m_times = 1, m_done = 0;
};

// Not a FiniteTimeAction, as it has no duration to add up; it runs until it is removed.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    // One long step can finish several runs, up to 64: an inner action of 0.1 s and a dt of 0.35 s
    // give three restarts, with 0.05 s spent on the fourth run.
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
protected:
    FiniteTimeAction* m_pInner = nullptr;
};

// Ease-out with a rate: t' = t^(1/rate).
class EaseOut : public ActionInterval {
public:
    // Takes an ActionInterval, so instant actions and RepeatForever cannot be eased.
    static EaseOut* create(ActionInterval* action, float rate);
    ~EaseOut() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    EaseOut* clone() const override;
protected:
    ActionInterval* m_pInner = nullptr;
    float m_rate = 2.f;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
};
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
};
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;
protected:
    bool m_cleanup = true;
};

// Calls back with nothing, with the node, or with the node and a data word.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& fn);
    static CallFunc* create(const std::function<void(Node*)>& fn);
    // data is kept as a bare pointer and shared with clones; the caller must keep it valid until
    // the last call.
    static CallFunc* create(const std::function<void(Node*, void*)>& fn, void* data);
    void update(float t) override;
    CallFunc* clone() const override;
protected:
    // Each create() fills one of these three, and update() calls the first that is set.
    std::function<void()> m_fn0;
    std::function<void(Node*)> m_fn1;
    std::function<void(Node*, void*)> m_fn2;
    void* m_data = nullptr;
};

// Frames shown one after the other with a fixed delay, for sprites.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops = 1);
    const RefVector<SpriteFrame>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    unsigned int getLoops() const { return m_loops; }
    // Length of a single pass; Animate multiplies it by the loop count.
    float getDuration() const { return m_delay * m_frames.size(); }
private:
    RefVector<SpriteFrame> m_frames;
    float m_delay = 0.1f;
    unsigned int m_loops = 1;
};

// Plays an animation on a sprite; the sprite keeps the last frame.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate* clone() const override;
    Animation* getAnimation() const { return m_pAnimation; }
protected:
    Animation* m_pAnimation = nullptr;
    int m_lastFrame = -1;
};

}  // namespace eng
