// The headless host's steps on the virtual clock, run frame by frame; steps
// can be added while it runs (the lines of --control).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/hosts/headless/HostScript.h"

namespace eng {
namespace headless {

class HostTimeline {
public:
    struct Hooks {
        std::function<void(const HostStep&)> runStep;
        std::function<void()> runFrame;  // one frame of the virtual clock
        std::function<bool()> isEnded;
    };
    explicit HostTimeline(Hooks hooks) : m_hooks(std::move(hooks)) {}

    // Queues steps in script order (sortSteps). False, adding none, when one
    // falls where the clock has already passed: input before a frame already
    // drawn, a shot or dump after one before the current frame.
    bool add(std::vector<HostStep> steps, std::string& error);
    // Runs the frame-0 steps (once, right after launch), then frames up to
    // and including `last`; stops when the application has ended ("event
    // end", printed once).
    void runTo(int last);
    // One control line: a script line ("at N ..."), or "sync N": run up to
    // frame N, then print "event synced N". False with a reason for a bad
    // or late line.
    bool command(const std::string& line, std::string& error);

    int frame() const { return m_frame; }
    // Frame of the last queued step (the current frame when none is queued).
    int lastStepFrame() const;
    bool isEnded() const { return m_endSeen; }

private:
    template <typename Pred>
    void runWhile(Pred pred);
    bool checkEnded();

    Hooks m_hooks;
    std::vector<HostStep> m_steps;  // queued, sorted; m_next is the first not run
    size_t m_next = 0;
    int m_frame = 0;  // the last frame drawn (0: none yet)
    bool m_started = false;
    bool m_endSeen = false;
};

}  // namespace headless
}  // namespace eng
