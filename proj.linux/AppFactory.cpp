// The one place that picks the application: the engine demo until the
// game's own application class replaces this file.
#include "AppFactory.h"

#include "DemoApp.h"

std::unique_ptr<eng::Application> createApplication() { return std::make_unique<DemoApp>(); }
