// Entry point: a desktop window, or the headless host with --headless.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AppFactory.h"
#include "engine/hosts/desktop/DesktopHost.h"
#include "engine/hosts/headless/HeadlessHost.h"

namespace {

// Prints the option summary, while main below turns the command line into one host run. main looks
// only for the help, headless and content options and passes the whole argument list on, so sizes,
// frames, scripts and the like are left to the chosen host. If no content root is named, main
// appends one before it makes the application, and the host's result becomes the exit code.
void printUsage() {
    std::puts(
        "usage: salon [options]\n"
        "  --device phone|tall|tablet  window shape (desktop)\n"
        "  --size WxH                  window or frame size in pixels\n"
        "  --content DIR               content root (default: the build's pack)\n"
        "  --writable DIR              where settings are stored\n"
        "  --pictures DIR              headless: where photos go (default: WRITABLE/Pictures)\n"
        "  --headless                  run without a window (EGL, virtual clock)\n"
        "  --frames N                  stop after N frames\n"
        "  --stats                     show draw calls and frame time in a corner\n"
        "  --safe-area L,T,R,B         headless: insets in pixels that buttons keep\n"
        "                              clear of (a camera cutout, system bars)\n"
        "  --lang TAG[,TAG...]         headless: the device's languages, best first\n"
        "                              (en, es, pt-BR, fr, de, it, ru, tr, ja, ko,\n"
        "                              zh-Hans, ar; default en); the desktop window\n"
        "                              reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG\n"
        "  --shot FRAME:PATH           write a screenshot at a frame (repeatable)\n"
        "  --dump FRAME:PATH           headless: write the scene tree as JSON\n"
        "  --script FILE               headless: timed input lines, e.g.\n"
        "                                at 120 tap 320 480\n"
        "                                at 130 drag 100 100 300 300 over 20\n"
        "                                at 140 finger 1 down 200 300   (also move, up)\n"
        "                                at 150 cancel-touches\n"
        "                                at 200 key back\n"
        "                                at 240 shot out.png\n"
        "                                at 250 dump tree.json\n"
        "                                at 300 resize 2400 1080   (a rotation)\n"
        "                                at 320 safe-area 0 100 0 0\n"
        "  --control                   headless: commands while it runs, read from\n"
        "                              standard input: script lines as above, and\n"
        "                                sync N   run to frame N, print 'event synced N'\n"
        "                              e.g. to step through a scene by hand:\n"
        "                                salon --headless --control\n"
        "                                at 300 dump home.json\n"
        "                                sync 300\n"
        "In a window: the mouse is a finger, Escape or Backspace is the back key,\n"
        "F3 switches the frame statistics.");
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    bool hasContent = false;
    // Starts at 1 because argv[0] is the program's name. Options are matched as whole words
    // wherever they stand, and none is taken out, so the host still sees them.
    for (int i = 1; i < argc; ++i) {
        // Help leaves before an application or a host exists, with the code for success.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (std::strcmp(argv[i], "--content") == 0) hasContent = true;
    }
    // Without --content the build's resource pack is the content root.
    std::vector<char*> args(argv, argv + argc);
    // Named strings, because args holds bare pointers into them: both must stay alive and
    // unchanged until runHost returns.
    std::string contentFlag = "--content", contentDir = SALON_DEFAULT_CONTENT_DIR;
    if (!hasContent) {
        args.push_back(contentFlag.data());
        args.push_back(contentDir.data());
    }
    // A real argv ends in a null pointer that its count leaves out, and this list keeps that form.
    // For "salon --headless" argc is 2; the two content entries and the null make 5, so n is 4.
    args.push_back(nullptr);
    const int n = int(args.size()) - 1;

    // Owned here and lent to the host by reference, so it is destroyed only after runHost has
    // returned.
    std::unique_ptr<eng::Application> app = createApplication();
    if (headless) return eng::headless::runHost(n, args.data(), *app);
    return eng::desktop::runHost(n, args.data(), *app);
}
