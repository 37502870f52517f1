// Runs an application without a display, on the virtual clock (1/60 s per
// frame). Options:
//   --size WxH          frame size in pixels (default 640x960)
//   --content DIR       resource root
//   --frames N          frames to run (default: up to the last scripted
//                       step, or 600 when nothing is scripted)
//   --shot FRAME:PATH   screenshot after that frame (repeatable)
//   --dump FRAME:PATH   JSON scene-tree dump after that frame (repeatable)
//   --script FILE       timed input, see HostScript.h
//   --writable DIR      writable directory
//   --lose-context-on-background
//                       every background step saves the canvases and loses
//                       the GL context (a new one is made current); the
//                       foreground step then rebuilds the engine's objects
//   --canvas-backup N   a stroke still held is copied once it is N frames
//                       old (Director::setCanvasCopyMaxAge); without it, at
//                       the end of the stroke
//   --control           commands while it runs: lines read from standard
//                       input (a terminal or a pipe), each a script line
//                       ("at N tap X Y", "at N dump tree.json", ...) queued
//                       beside the scripted steps, or
//                         sync N   run up to and including frame N, then
//                                  print "event synced N"
//                       Nothing runs until a sync, so a driver writes the
//                       steps it plans, a dump and a sync, reads events up
//                       to "event synced N", reads the dump and plans on. A
//                       step for a frame already passed is refused with
//                       "event control-error ..." (input goes in before its
//                       frame is drawn, shots and dumps after it). At the
//                       end of input the run goes on to --frames, or to the
//                       last step still queued, and ends.
// Notable events go to standard output as "event <kind> <detail>"; the run
// ends when the frames are done or the director is ended ("event end").
#pragma once

namespace eng {

class Application;

namespace headless {

// Exit code: 0 after a normal run, 2 for bad options, 1 when the engine
// could not start.
int runHost(int argc, char** argv, Application& app);

}  // namespace headless
}  // namespace eng
