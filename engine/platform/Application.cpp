// The application base and the host's view factory.
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/GLView.h"

namespace eng {

// Tracks the current application, turns the host's background and foreground calls into a
// notification followed by the matching callback, and creates views through a factory the host
// supplies. The current pointer is shared by the whole process: construction and setCurrent()
// write it, and destruction clears it only if it still names this object. A factory must be
// registered before createGLView() can succeed.
Application* Application::s_pInstance = nullptr;

namespace {
// Built on first use, so a factory can be registered even during static initialization.
GLViewFactory& viewFactory() {
    static GLViewFactory s_factory;
    return s_factory;
}
}  // namespace

Application::Application() {
    ENG_ASSERT(s_pInstance == nullptr, "only one application object may exist");
    s_pInstance = this;
}

Application::~Application() {
    if (s_pInstance == this) s_pInstance = nullptr;
}

Application* Application::getInstance() { return s_pInstance; }

bool Application::launch() {
    if (!applicationDidFinishLaunching()) {
        log("Application: launching failed");
        return false;
    }
    return true;
}

void Application::enterBackground() {
    if (m_background) return;
    // Set before posting, so observers and the callback already see isInBackground() as true; a
    // repeated call has returned above.
    m_background = true;
    NotificationCenter::getInstance()->postNotification(kEventComeToBackground);
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!m_background) return;
    m_background = false;
    NotificationCenter::getInstance()->postNotification(kEventComeToForeground);
    applicationWillEnterForeground();
}

void setGLViewFactory(GLViewFactory factory) { viewFactory() = std::move(factory); }

GLView* createGLView(const char* viewName) {
    if (!viewFactory()) {
        log("createGLView: no host has registered a view factory");
        return nullptr;
    }
    GLView* view = viewFactory()(viewName ? viewName : "");
    if (view) view->setViewName(viewName ? viewName : "");
    else log("createGLView: the host could not create view %s", viewName ? viewName : "");
    return view;
}

}  // namespace eng
