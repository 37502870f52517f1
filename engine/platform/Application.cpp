// The application base and the host's view factory.
#include "platform/Application.h"

#include <chrono>
#include <thread>

#include "core/Director.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "platform/GLView.h"

namespace eng {

Application* Application::s_pInstance = nullptr;

namespace {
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

int Application::run() {
    if (!launch()) return 1;
    Director* director = Director::getInstance();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!director->isEnded()) {
        GLView* view = director->getOpenGLView();
        if (!view || view->windowShouldClose()) break;
        const Clock::time_point frameStart = Clock::now();
        view->pollEvents();
        if (director->isEnded()) break;
        // Real time since the last frame, capped so that a stall (a window
        // drag, a debugger stop) does not jump the game ahead.
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        const double interval = director->getAnimationInterval();
        if (dt > 0.25) dt = interval;
        director->drawFrame(static_cast<float>(dt));
        const auto budget = std::chrono::duration<double>(interval);
        const auto spent = Clock::now() - frameStart;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    if (GLView* view = director->getOpenGLView()) view->end();
    return 0;
}

void Application::enterBackground() {
    if (m_background) return;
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
