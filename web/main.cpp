// Entry point of the browser build: the game on the web host. main()
// returns at once; the page's animation frames drive the game from then on.
#include <memory>

#include "engine/hosts/web/WebHost.h"
#include "shell/AppDelegate.h"

int main() {
    // Lives as long as the page.
    static std::unique_ptr<AppDelegate> app = std::make_unique<AppDelegate>();
    eng::web::runHost(*app);
    return 0;
}
