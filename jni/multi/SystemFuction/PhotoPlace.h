// Where a saved photo ends up on a host, so the game can tell the player.
#pragma once

enum class PhotoPlace {
    kAlbum,           // the device's photo album (the Java host's gallery)
    kPicturesFolder,  // a folder of the user's pictures folder (desktop)
    kDownloads,       // handed to the browser as a download
    kShareSheet,      // handed to the system's share sheet (phone browsers)
};
