// Chooses the application the program runs.
#pragma once
#include <memory>

#include "engine/platform/Application.h"

std::unique_ptr<eng::Application> createApplication();
