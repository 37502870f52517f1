// Platform services that differ in a browser: a saved photo is handed to
// the player as a download (or to the system share sheet where the browser
// offers one for files), the more-games page (the address the page was
// given, Module.salonMoreGamesUrl; none, no button) opens in a new tab
// after a confirmation by a grown-up, and the tablet check looks at the
// viewport. The photos stay in the game's album too: their folder is kept
// in IndexedDB by the host, and written back after every photo saved or
// removed.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "FolderPhotoLibrary.h"
#include "SystemFunctionManager.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

// Photos are written to the host's pictures folder (kept in IndexedDB),
// then offered; without one, to a folder of the in-memory file system.
const char* const kPhotoFolder = "/photos";

std::string photoFolder() {
    const std::string& host = eng::FileUtils::getInstance()->getPicturesPath();
    return host.empty() ? kPhotoFolder : host;
}

// Writes the stored folders back to IndexedDB (the host's write-back,
// shared with the settings).
EM_JS(void, storePhotos, (), {
    if (typeof Module.salonSyncSettings === 'function') Module.salonSyncSettings();
});

EM_JS(void, offerPhoto, (const char* path), {
    var p = UTF8ToString(path), bytes;
    try { bytes = FS.readFile(p); } catch (e) { console.log('web: photo not readable: ' + p); return; }
    var name = p.split('/').pop();
    var blob = new Blob([bytes], { type: 'image/jpeg' });
    var download = function() {
        var url = URL.createObjectURL(blob), link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
    };
    // The share sheet, on browsers (phones) that can share files; a refusal
    // or an error falls back to the download.
    var file = (typeof File === 'function') ? new File([blob], name, { type: 'image/jpeg' }) : null;
    if (Module.salonCanShareFiles(file)) {
        navigator.share({ files: [file] }).catch(download);
    } else {
        download();
    }
    if (typeof Module.salonOnPhoto === 'function') Module.salonOnPhoto(name, bytes.length);
});

// Whether a photo goes to the share sheet (else it is downloaded).
EM_JS(int, photoIsShared, (), {
    if (!Module.salonCanShareFiles) {
        Module.salonCanShareFiles = function(file) {
            if (Module.salonNoShare || typeof File !== 'function' || !navigator.canShare) return false;
            file = file || new File([new Uint8Array(1)], 'photo.jpg', { type: 'image/jpeg' });
            try { return navigator.canShare({ files: [file] }); } catch (e) { return false; }
        };
    }
    return Module.salonCanShareFiles(null) ? 1 : 0;
});

// The device's pixels per canvas pixel (the canvas may be drawn at less).
EM_JS(double, devicePerDrawnPixel, (), {
    var dpr = window.devicePixelRatio || 1, drawn = Module.salonDrawRatio || dpr;
    return drawn > 0 ? dpr / drawn : 1;
});

// The more-games address the page was given: an http(s) address, or none.
EM_JS(int, moreGamesConfigured, (), {
    var u = Module.salonMoreGamesUrl;
    if (typeof u !== 'string' || u.split(' ').length > 1) return 0;
    return u.indexOf('https://') === 0 || u.indexOf('http://') === 0 ? 1 : 0;
});

// A plain confirmation stands before leaving the game, since the player
// is a child; the page may install its own (Module.salonConfirm).
EM_JS(void, openMoreGames, (), {
    var u = Module.salonMoreGamesUrl;
    var ask = (typeof Module.salonConfirm === 'function') ? Module.salonConfirm
        : function(text, done) { done(window.confirm(text)); };
    ask('Ask a grown-up: open more games in a new tab?', function(ok) {
        if (ok) window.open(u, '_blank', 'noopener');
    });
});

EM_JS(double, viewportRatio, (), {
    var w = window.innerWidth || 1, h = window.innerHeight || 1;
    return Math.min(w, h) / Math.max(w, h);
});

}  // namespace

void SystemFunctionManager::showMoreGame() {
    eng::log("more games page requested");
    eng::emitEvent("moregames", "");
    if (moreGamesConfigured()) openMoreGames();
}

float SystemFunctionManager::photoScale() { return float(devicePerDrawnPixel()); }

bool SystemFunctionManager::hasMoreGames() { return moreGamesConfigured() != 0; }

PhotoPlace SystemFunctionManager::photoPlace() {
    return photoIsShared() ? PhotoPlace::kShareSheet : PhotoPlace::kDownloads;
}

std::string SystemFunctionManager::getSdCardPath() {
    const std::string folder = photoFolder();
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 && ::mkdir(folder.c_str(), 0755) != 0) {
        eng::log("cannot create the photo folder %s", folder.c_str());
        return "";
    }
    return folder;
}

std::unique_ptr<PhotoLibrary> SystemFunctionManager::openAlbum(const std::string& folder) {
    const std::string storage = getSdCardPath();
    if (storage.empty()) return nullptr;
    return std::make_unique<FolderPhotoLibrary>(storage + "/" + folder, [](const std::string&) { storePhotos(); });
}

// Same rule as on the desktop (short side at least 70 % of the long one),
// on the browser's viewport, which is what the device shows.
bool SystemFunctionManager::isTabletAvailable() { return viewportRatio() >= 0.7; }

bool SystemFunctionManager::refreshDCIM(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    photoIsShared();  // makes the page's share check
    offerPhoto(path.c_str());
    storePhotos();
    return true;
}
