// The native start-up hook that the engine's Android glue calls once, on the
// first initialisation of its renderer, after it has made the render view
// and before it starts the application. Declared by the engine's Android
// host, defined by the game (AppMain.cpp).
#pragma once
#include "engine/hosts/android/AndroidAppHook.h"
