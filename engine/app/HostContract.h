// The contract between the engine and the program that hosts it (a desktop
// window, the headless runner, an Android GLSurfaceView, a browser's
// animation frame). The host owns the GL context and the frame clock; the
// engine never blocks and never runs a loop of its own. docs/host-contract.md
// describes a host step by step.
//
// Every call is made on the thread that owns the GL context, in this order:
//
//   surfaceCreated(view, w, h)   a GL context is current and view renders
//                                into it. The first call installs the view
//                                and launches the application. Every later
//                                call means the previous context was lost and
//                                a new one is current: the engine rebuilds
//                                every GL object.
//   surfaceChanged(w, h)         the surface has a new size in pixels (a
//                                rotation, a window or canvas resize); after
//                                launch "event_surface_changed" is posted so
//                                the application fits its screens again.
//   safeAreaChanged(l, t, r, b)  the insets, in surface pixels, that buttons
//                                keep clear of (a camera cutout, system bars,
//                                rounded corners). Any time, also before the
//                                first surface; the last report holds.
//   languagesChanged(tags)       the device's preferred languages, best
//                                first (BCP 47 tags). Any time, also before
//                                the first surface (the application reads
//                                them at launch); a change after launch
//                                posts "event_languages_changed".
//   frame(dt)                    one tick of the host's clock, dt seconds: a
//                                frame is drawn (the view's swapBuffers() is
//                                called at its end) when it would change
//                                something (see FramePacer.h); wasDrawn()
//                                tells. secondsToNextFrame() says when the
//                                next tick would draw: 0 now, more for a
//                                capped ambient frame, negative only after
//                                an event (the host may then sleep until
//                                input). frame(dt, true) always draws, for
//                                hosts that present after every call. False
//                                once the application has ended (the quit
//                                dialog's yes, quitRequested()): the host then
//                                tears down (finishes the activity, closes the
//                                window, stops the animation frame).
//   pause() / resume()           the app leaves / returns to the foreground.
//                                pause() cancels every finger and saves what a
//                                lost context would take with it (canvas
//                                pixels), so call it while the context is
//                                still current.
//   touch(phase, id, x, y)       one finger, in surface pixels with the
//                                origin at the top-left; ids are the
//                                platform's pointer ids.
//   cancelAllTouches()           every finger on the screen is cancelled.
//   key(code)                    one call per key press (never for release).
//   quitRequested()              the platform asks the app to end.
//
// Before the first surfaceCreated() the host installs its backends (audio,
// fonts), its asset source and the writable path; see the document.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/app/FramePacer.h"
#include "engine/input/Event.h"
#include "engine/platform/GLView.h"

namespace eng {

class Application;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class HostContract {
public:
    explicit HostContract(Application& app);
    // Removes the view factory installed by the first surfaceCreated().
    ~HostContract();
    HostContract(const HostContract&) = delete;
    HostContract& operator=(const HostContract&) = delete;

    // False when the view is not ready or the application did not launch.
    bool surfaceCreated(GLView* view, int width, int height);
    void surfaceChanged(int width, int height);
    void safeAreaChanged(float left, float top, float right, float bottom);
    void languagesChanged(const std::vector<std::string>& tags);
    bool frame(double dt, bool mustDraw = false);
    bool wasDrawn() const { return m_drawn; }
    double secondsToNextFrame() const;
    // Time that passed with no frame() call while the host slept on
    // secondsToNextFrame() (a blocking wait for input or for the time):
    // counted towards the waiting timers and a capped ambient frame, so a
    // timer fires when due without a tick in between. A host with a stall of
    // its own (a stopped activity) passes the part beyond one frame here.
    void idle(double seconds);
    // Frames drawn since the launch (ticks that drew nothing not counted).
    unsigned long getDrawnFrames() const { return m_drawnFrames; }
    // Something the engine cannot see changed on the host's side (the
    // window was exposed, a screenshot is wanted): the next tick draws.
    void requestFrame() { m_pacer.wake(); }
    void pause();
    void resume();
    void touch(TouchPhase phase, int id, float x, float y);
    void cancelAllTouches();
    void key(KeyCode code);
    void quitRequested();

    bool isLaunched() const { return m_launched; }
    bool isPaused() const;
    bool isEnded() const;
    GLView* getView() const { return m_pView; }
    // How many times a lost context has been rebuilt.
    int getContextGeneration() const { return m_generation; }

private:
    Application& m_app;
    GLView* m_pView = nullptr;
    // The last reported insets, handed to the view when it arrives.
    SafeAreaInsets m_safeArea;
    // The surface size the application last fitted its screens to (at
    // launch, then at each announced change). Some hosts set the view's
    // frame size themselves before they report it.
    int m_fittedWidth = 0, m_fittedHeight = 0;
    FramePacer m_pacer;
    bool m_drawn = false;
    unsigned long m_drawnFrames = 0;
    bool m_launched = false;
    int m_generation = 0;
};

// A real-time loop on top of the contract, for hosts that want one (the
// desktop window). Before every tick, beforeFrame(frameNumber) delivers the
// platform's pending input through the contract and returns false to stop
// (a limit on ticks). Frames run at the director's animation interval; a stall
// longer than a quarter second counts as one interval so the game does not
// jump ahead. Returns when beforeFrame says so or frame() returns false;
// the result is the process exit code (0).
// Between frames that would change nothing the loop does not tick at all:
// it calls waitForInput(seconds) (block until the platform has an event or
// the time is up; negative: no time limit) when given, and sleeps otherwise;
// the time waited goes to idle(), so a timer seconds away fires on time.
int runLoop(HostContract& host, const std::function<bool(long frameNumber)>& beforeFrame,
            const std::function<void(double seconds)>& waitForInput = nullptr);

}  // namespace eng
