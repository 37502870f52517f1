// The advertising facade: every request only writes an event line.
#include "shell/Advertising.h"

#include <string>

#include "engine/core/Log.h"

void Advertising::preloadAll() { eng::emitEvent("ads", "preload"); }

void Advertising::showLoadingScreen() { eng::emitEvent("ads", "loading"); }

void Advertising::removeBanner() { eng::emitEvent("ads", "removebanner"); }

void Advertising::removeAds(int type) { eng::emitEvent("ads", "remove " + std::to_string(type)); }

void Advertising::showAds(int type) { eng::emitEvent("ads", "show " + std::to_string(type)); }
