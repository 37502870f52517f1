// Entry point: a desktop window, or the headless host with --headless.
#include <cstring>
#include <string>
#include <vector>

#include "AppFactory.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/headless/HeadlessHost.h"

int main(int argc, char** argv) {
    bool headless = false;
    bool hasContent = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (std::strcmp(argv[i], "--content") == 0) hasContent = true;
    }
    // Without --content the build's resource pack is the content root.
    std::vector<char*> args(argv, argv + argc);
    std::string contentFlag = "--content", contentDir = SALON_DEFAULT_CONTENT_DIR;
    if (!hasContent) {
        args.push_back(contentFlag.data());
        args.push_back(contentDir.data());
    }
    args.push_back(nullptr);
    const int n = int(args.size()) - 1;

    std::unique_ptr<eng::Application> app = createApplication();
    if (headless) return eng::headless::runHost(n, args.data(), *app);
    return eng::desktop::runHost(n, args.data(), *app);
}
