// Running the headless host's steps frame by frame, and its control lines.
#include "engine/hosts/headless/HostTimeline.h"

#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace headless {

// Keeps one sorted queue of steps and a frame counter that only goes up. Control lines come in
// through command(), which either queues script steps with add() or advances the clock with
// runTo(). runTo() hands due steps to the hooks around each drawn frame and stops once the
// application reports its end. New steps are checked against the clock before the queue is
// touched, so a late one leaves it unchanged.
bool HostTimeline::add(std::vector<HostStep> steps, std::string& error) {
    for (const HostStep& s : steps) {
        // Frame 0 means "right after launch", which lasts until frame 1.
        const bool late = s.frame < m_frame || (s.frame == m_frame && m_frame > 0 && !s.afterFrame());
        if (late) {
            error = "frame " + std::to_string(s.frame) + " has passed (frame " + std::to_string(m_frame) + " is drawn)";
            return false;
        }
    }
    // Steps already run are dropped here, which is why m_next goes back to 0 below. Older steps go
    // in first, so the stable sort keeps them ahead of new ones that tie with them.
    std::vector<HostStep> queued(m_steps.begin() + long(m_next), m_steps.end());
    queued.insert(queued.end(), steps.begin(), steps.end());
    sortSteps(queued);
    m_steps = std::move(queued);
    m_next = 0;
    return true;
}

template <typename Pred>
void HostTimeline::runWhile(Pred pred) {
    while (m_next < m_steps.size() && pred(m_steps[m_next])) m_hooks.runStep(m_steps[m_next++]);
}

bool HostTimeline::checkEnded() {
    if (!m_endSeen && m_hooks.isEnded()) {
        m_endSeen = true;
        emitEvent("end", "");
    }
    return m_endSeen;
}

void HostTimeline::runTo(int last) {
    if (!m_started) {
        m_started = true;
        runWhile([](const HostStep& s) { return s.frame == 0; });
    }
    if (checkEnded()) return;
    // Shots and dumps added for the frame just drawn.
    runWhile([this](const HostStep& s) { return s.frame <= m_frame; });
    while (m_frame < last && !checkEnded()) {
        const int f = ++m_frame;
        // A frame's input is sorted before its shots, so this stops at the first shot or dump,
        // which then runs after the drawing.
        runWhile([f](const HostStep& s) { return s.frame == f && !s.afterFrame(); });
        m_hooks.runFrame();
        runWhile([f](const HostStep& s) { return s.frame == f; });
    }
    checkEnded();
}

int HostTimeline::lastStepFrame() const { return m_next < m_steps.size() ? m_steps.back().frame : m_frame; }

bool HostTimeline::command(const std::string& line, std::string& error) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::string word;
    if (!(in >> word)) return true;  // blank
    if (word == "sync") {
        int target = -1;
        std::string extra;
        if (!(in >> target) || target < 0 || (in >> extra)) {
            error = "expected 'sync FRAME'";
            return false;
        }
        runTo(target);
        // A target at or below the current frame draws nothing but is still acknowledged.
        if (!m_endSeen) emitEvent("synced", std::to_string(target));
        return true;
    }
    std::vector<HostStep> steps;
    return parseScript(line, steps, error) && add(std::move(steps), error);
}

}  // namespace headless
}  // namespace eng
