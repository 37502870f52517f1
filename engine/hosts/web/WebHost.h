// Runs an application in a browser page through the host contract: one
// engine frame per animation frame, touches (several fingers, the mouse as
// one more), the page's visibility as pause and resume, a lost and restored
// WebGL context through the engine's context-loss path, Escape, Backspace
// and the browser's back gesture as the back key.
//
// The content pack is preloaded at /content; settings live in /save and the
// game's pictures in /photos, IndexedDB-backed folders that are loaded
// before the launch and written back after every settings write (and when
// the game asks, after a picture). Event lines go to the page's console as
// "event <kind> <detail>", as in the headless host.
//
// Query options of the page, for tests and benchmarks:
//   ?fixed      every frame advances the clock by exactly 1/60 s
//   ?hold=N     stop stepping after frame N (Module.salonHoldAt moves it)
//   ?noworkers  pictures decode on the page's own thread, as without workers
#pragma once

namespace eng {

class Application;

namespace web {

// Starts the host; returns at once (the browser then drives the frames).
void runHost(Application& app);

}  // namespace web
}  // namespace eng
