// The contract between the engine and the program that hosts it (a desktop
// window, the headless runner, an Android GLSurfaceView, a browser's
// animation frame). The host owns the GL context and the frame clock; the
// engine never blocks and never runs a loop of its own.
//
// Every call is made on the thread that owns the GL context, in this order:
//
//   surfaceCreated(view, w, h)   a GL context is current and the view is
//                                installed. The first call launches the
//                                application. Every later call means the
//                                previous context was lost and a new one is
//                                current: the engine rebuilds every GL object.
//   surfaceChanged(w, h)         the surface has a new size in pixels.
//   frame(dt)                    one frame of dt seconds; the host presents
//                                afterwards. False once the application has
//                                ended (the quit dialog's yes): the host then
//                                tears down (finishes the activity, closes the
//                                window, stops the animation frame).
//   pause() / resume()           the app leaves / returns to the foreground.
//                                pause() saves what a lost context would take
//                                with it (canvas pixels), so call it while the
//                                context is still current.
//   touch(phase, id, x, y)       one finger, in surface pixels with the
//                                origin at the top-left; ids are the
//                                platform's pointer ids.
//   cancelAllTouches()           every finger on the screen is cancelled.
//   key(code)                    one call per key press (never for release).
//   quitRequested()              the platform asks the app to end.
//
// A blocking loop, for hosts that want one, is runLoop() below: a few lines
// on top of the same calls.
#pragma once
#include <functional>

#include "input/Event.h"

namespace eng {

class Application;
class GLView;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class HostContract {
public:
    explicit HostContract(Application& app);

    bool surfaceCreated(GLView* view, int width, int height);
    void surfaceChanged(int width, int height);
    bool frame(double dt);
    void pause();
    void resume();
    void touch(TouchPhase phase, int id, float x, float y);
    void cancelAllTouches();
    void key(KeyCode code);
    void quitRequested();

    bool isLaunched() const { return m_launched; }
    bool isEnded() const;
    // How many times a lost context has been rebuilt.
    int getContextGeneration() const { return m_generation; }

private:
    Application& m_app;
    GLView* m_pView = nullptr;
    bool m_launched = false;
    int m_generation = 0;
};

// A real-time loop on top of the contract. pollEvents delivers the
// platform's pending input (through the contract) and returns false when the
// window closed; present shows the frame. Frames run at the director's
// animation interval; a stall longer than a quarter second counts as one
// frame so the game does not jump ahead. Returns the process exit code.
int runLoop(HostContract& host, const std::function<bool()>& pollEvents, const std::function<void()>& present);

}  // namespace eng
