// The game's door to the host's own services: alert dialogs, the store page
// of more games, the photo album and a few device questions. Stateless: a
// scene makes one on the stack for a single call.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "PhotoLibrary.h"
#include "PhotoPlace.h"

namespace eng {
class Image;
}

enum NewsBlastMode {
    kNewsBlastLaunch = 0,
    kNewsBlastManual = 1,
};

class QZSystemFunction {
public:
    QZSystemFunction() = default;
    virtual ~QZSystemFunction() = default;

    virtual void sendEmail(const char* subject, const char* body);
    virtual void popAlertDialog(const char* message);
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    virtual void showMoreGame();
    // Whether the host has a more-games page; without one the game hides
    // the buttons that would open it.
    virtual bool hasMoreGames();
    // Where a photo saved with saveToAlbum ends up on this host.
    virtual PhotoPlace photoPlace();
    // The device's pixels per pixel of the render view, for the photo's size.
    virtual float photoScale();
    virtual void showPrivacy();
    virtual void showNewsBlast(NewsBlastMode mode);
    virtual void endAnalytics();
    virtual void makeToast(const char* message);
    // True when the photo at path is in the host's gallery.
    virtual bool refreshDCIM(const std::string& path);
    virtual void rating();
    virtual void go2MarketDetail(const std::string& packageName);
    virtual void contactUs();
    virtual void sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                      const std::string& assetPath);
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                     const std::string& filePath);
    virtual float densityScale();
    virtual void rateUs();

    // The host's storage path, under which the photo album's folders are
    // (the photos themselves are written by the game's PhotoWriter); empty
    // when the host has none.
    std::string getSDCardPath();
    // The saved photos of an album folder, read back from where the host
    // keeps them; null when it keeps none the game can read.
    std::unique_ptr<PhotoLibrary> openAlbum(const std::string& folder);
};
