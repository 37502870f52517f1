// The game's door to the host's own services: alert dialogs, the store page
// of more games, the photo album and a few device questions. Stateless: a
// scene makes one on the stack for a single call.
#pragma once
#include <functional>
#include <string>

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
    // Writes the picture as a JPEG named after the millisecond time stamp
    // into <storage path>/<folder>, asks the host to make it visible in its
    // gallery (Android's host copies it into the media store there), then
    // calls completion exactly once (before returning) with whether the
    // photo is in the album: written and taken by the gallery. Hidden
    // temporaries that interrupted saves left in the folder are removed
    // first.
    virtual void saveToAlbum(eng::Image* image, const std::function<void(bool)>& completion,
                             const std::string& folder);
    virtual void showMoreGame();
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

    std::string getSDCardPath();
};
