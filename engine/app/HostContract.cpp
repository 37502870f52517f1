// The host contract's calls mapped onto the application, the director and
// the view, and the real-time loop built on them.
#include "engine/app/HostContract.h"

#include <chrono>
#include <thread>

#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/ContextLoss.h"

namespace eng {

HostContract::HostContract(Application& app) : m_app(app) {}

HostContract::~HostContract() {
    if (m_launched) setGLViewFactory(nullptr);
}

bool HostContract::surfaceCreated(GLView* view, int width, int height) {
    m_pacer.wake();  // a new surface holds nothing yet
    if (!view || !view->isOpenGLReady()) {
        log("host: surface created without a ready view");
        return false;
    }
    Director* director = Director::getInstance();
    if (width > 0 && height > 0 &&
        (int(view->getFrameSize().width) != width || int(view->getFrameSize().height) != height))
        view->setFrameSize(float(width), float(height));
    if (m_launched) {
        // A new context: the old one took every GL object with it.
        if (view != m_pView) {
            m_pView = view;
            m_pView->setSafeAreaInsets(m_safeArea);
            director->setOpenGLView(view);
        }
        ++m_generation;
        recoverFromContextLoss();
        return true;
    }
    m_pView = view;
    m_pView->setSafeAreaInsets(m_safeArea);
    director->setOpenGLView(view);
    // The application's start-up asks for a view by name only when none is
    // installed; it gets this one either way.
    setGLViewFactory([view](const char* name) -> GLView* {
        if (name) view->setViewName(name);
        return view;
    });
    m_fittedWidth = int(view->getFrameSize().width);
    m_fittedHeight = int(view->getFrameSize().height);
    m_launched = m_app.launch();
    if (!m_launched) setGLViewFactory(nullptr);
    return m_launched;
}

void HostContract::surfaceChanged(int width, int height) {
    if (!m_pView || width <= 0 || height <= 0) return;
    m_pView->setFrameSize(float(width), float(height));
    // The application fits its screens to the new shape; a report of the
    // size it already has (hosts repeat them) changes nothing.
    if (m_launched && (width != m_fittedWidth || height != m_fittedHeight)) {
        m_fittedWidth = width;
        m_fittedHeight = height;
        NotificationCenter::getInstance()->postNotification(kEventSurfaceChanged);
    }
    m_pacer.wake();
}

void HostContract::safeAreaChanged(float left, float top, float right, float bottom) {
    m_safeArea = SafeAreaInsets{left, top, right, bottom};
    m_pacer.wake();
    if (!m_pView) return;
    const SafeAreaInsets before = m_pView->getSafeAreaInsets();
    m_pView->setSafeAreaInsets(m_safeArea);
    if (m_launched && m_pView->getSafeAreaInsets() != before)
        NotificationCenter::getInstance()->postNotification(kEventSafeAreaChanged);
}

void HostContract::languagesChanged(const std::vector<std::string>& tags) {
    std::vector<std::string> kept;
    for (const std::string& t : tags)
        if (!t.empty()) kept.push_back(t);
    if (kept == m_app.getPreferredLanguages()) return;
    m_app.setPreferredLanguages(kept);
    if (m_launched) NotificationCenter::getInstance()->postNotification(kEventLanguagesChanged);
}

bool HostContract::frame(double dt, bool mustDraw) {
    m_drawn = false;
    if (!m_launched || isEnded()) return false;
    Director* director = Director::getInstance();
    const double covered = mustDraw ? m_pacer.forcedTick(dt)
                                    : m_pacer.tick(dt, director->getFrameNeed(), director->secondsToNextTimer());
    if (covered >= 0) {
        // Ticks skipped while only timers waited count towards them first.
        director->getScheduler()->advanceTimers(m_pacer.takeTimerCredit());
        director->drawFrame(static_cast<float>(covered));
        m_drawn = true;
        ++m_drawnFrames;
    }
    return !isEnded();
}

double HostContract::secondsToNextFrame() const {
    if (!m_launched || isEnded()) return -1;
    Director* director = Director::getInstance();
    return m_pacer.secondsToNextFrame(director->getFrameNeed(), director->secondsToNextTimer());
}

void HostContract::idle(double seconds) {
    if (!m_launched || isEnded()) return;
    Director* director = Director::getInstance();
    m_pacer.idle(seconds, director->getFrameNeed(), director->secondsToNextTimer());
}

void HostContract::pause() {
    if (!m_launched || m_app.isInBackground()) return;
    // No finger survives the trip to the background (the platform may never
    // report their end), and nothing is painted after the pixels are saved.
    cancelAllTouches();
    saveForContextLoss();
    m_app.enterBackground();
}

void HostContract::resume() {
    if (!m_launched || !m_app.isInBackground()) return;
    m_app.enterForeground();
    m_pacer.wake();
}

void HostContract::touch(TouchPhase phase, int id, float x, float y) {
    if (!m_pView || !m_launched) return;
    m_pacer.noteTouch();
    switch (phase) {
        case TouchPhase::Began: m_pView->handleTouchBegin(id, x, y); break;
        case TouchPhase::Moved: m_pView->handleTouchMove(id, x, y); break;
        case TouchPhase::Ended: m_pView->handleTouchEnd(id, x, y); break;
        case TouchPhase::Cancelled: m_pView->handleTouchCancel(id, x, y); break;
    }
}

void HostContract::cancelAllTouches() {
    if (m_pView) m_pView->cancelAllTouches();
}

void HostContract::key(KeyCode code) {
    if (m_pView && m_launched) m_pView->handleKeyPress(code);
    m_pacer.wake();
}

void HostContract::quitRequested() {
    if (m_launched) Director::getInstance()->end();
}

bool HostContract::isPaused() const { return m_app.isInBackground(); }

bool HostContract::isEnded() const { return Director::getInstance()->isEnded(); }

int runLoop(HostContract& host, const std::function<bool(long frameNumber)>& beforeFrame,
            const std::function<void(double seconds)>& waitForInput) {
    Director* director = Director::getInstance();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    Clock::time_point due = last;
    for (long frameNumber = 1; !host.isEnded(); ++frameNumber) {
        if (beforeFrame && !beforeFrame(frameNumber)) break;
        if (host.isEnded()) break;
        const Clock::time_point now = Clock::now();
        // Real time since the last tick; a stall (a window drag, a debugger
        // stop, a wait for input) counts as one interval.
        const double interval = director->getAnimationInterval();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (dt > 0.25) dt = interval;
        if (!host.frame(dt)) break;
        // Nothing to draw until an event, a capped ambient frame or a timer a
        // while off: wait for input (or the time), hand the time waited to
        // the contract, then start the pacing afresh.
        const double next = host.secondsToNextFrame();
        if (next < 0 || next > interval) {
            if (waitForInput) {
                waitForInput(next);
            } else {
                std::this_thread::sleep_for(std::chrono::duration<double>(next < 0 ? interval : next));
            }
            const Clock::time_point woke = Clock::now();
            host.idle(std::chrono::duration<double>(woke - last).count());
            last = woke;
            due = woke;
            continue;
        }
        // Sleep until the next frame is due; far behind, start afresh rather
        // than racing to catch up.
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        const Clock::time_point after = Clock::now();
        if (due > after) std::this_thread::sleep_until(due);
        else if (after - due > std::chrono::milliseconds(250)) due = after;
    }
    return 0;
}

}  // namespace eng
