// The one place that picks the application the program runs: the game.
#include "AppFactory.h"

#include "shell/AppDelegate.h"

std::unique_ptr<eng::Application> createApplication() { return std::make_unique<AppDelegate>(); }
