// Runs an application in an SDL2 window at 60 frames per second.
// Options:
//   --device phone|tall|tablet   window shape (default phone, 480x720)
//   --size WxH                   window size in pixels
//   --content DIR                resource root
//   --writable DIR               writable directory
//   --frames N                   stop after N frames (default: until closed)
//   --shot FRAME:PATH            screenshot of that frame (repeatable)
// Closing the window ends the main loop.
#pragma once

namespace eng {

class Application;

namespace desktop {

int runHost(int argc, char** argv, Application& app);

}  // namespace desktop
}  // namespace eng
