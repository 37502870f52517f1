// The advertising facade. The game shows no advertisements: every request
// only writes an event line ("ads <request>"), which the headless host
// prints, so runs can check when the game would have asked.
#pragma once

class Advertising {
public:
    static void preloadAll();
    static void showLoadingScreen();
    static void removeBanner();
    // Removes the advertisements of the given type value.
    static void removeAds(int type);
    // Shows an advertisement of the given type value.
    static void showAds(int type);
};
