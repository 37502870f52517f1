// The application base: the three life-cycle callbacks and one process-wide
// instance (registered by the constructor).
//
// A host creates its view, installs it on the director and calls run(),
// which reports launch finished and then runs frames until the director is
// ended or the view closes. enterBackground()/enterForeground() are called by
// the host when the app is minimised and restored; they post
// "event_come_to_background"/"event_come_to_foreground" and call the
// application's callbacks.
#pragma once
#include <functional>

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Real-time loop at the director's animation interval (desktop).
    int run();
    // Launch only; the caller then steps frames itself (headless, tests).
    bool launch();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_background; }

private:
    static Application* s_pInstance;
    bool m_background = false;
};

// Hosts register how to make a render view when the game asks for one
// (start-up creates a view named "My Game" only when none exists).
using GLViewFactory = std::function<class GLView*(const char* viewName)>;
void setGLViewFactory(GLViewFactory factory);
class GLView* createGLView(const char* viewName);

}  // namespace eng
