// The application base: the three life-cycle callbacks and the current
// application. A new application becomes current at once; the host
// registers it with its engine context, which makes it current whenever the
// context is (getInstance() is null when no application is current).
//
// Hosts drive it through the host contract (app/HostContract.h), whose
// first surfaceCreated() calls launch() and whose pause()/resume() call
// enterBackground()/enterForeground(); those post
// "event_come_to_background"/"event_come_to_foreground" and call the
// application's callbacks. Tests may call the three directly.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();
    // Set by the engine context; null clears it.
    static void setCurrent(Application* app) { s_pInstance = app; }

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Reports launch finished; false (with a log line) when it failed.
    bool launch();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_background; }

    // The languages the device's user prefers, best first, as BCP 47 tags
    // ("pt-BR", "zh-Hans-CN", "ar"): reported by the host through the
    // contract (HostContract::languagesChanged), empty when it knows none.
    void setPreferredLanguages(const std::vector<std::string>& tags) { m_languages = tags; }
    const std::vector<std::string>& getPreferredLanguages() const { return m_languages; }

private:
    static Application* s_pInstance;
    bool m_background = false;
    std::vector<std::string> m_languages;
};

// Hosts register how to make a render view when the game asks for one
// (start-up creates a view named "My Game" only when none exists).
using GLViewFactory = std::function<class GLView*(const char* viewName)>;
void setGLViewFactory(GLViewFactory factory);
class GLView* createGLView(const char* viewName);

}  // namespace eng
