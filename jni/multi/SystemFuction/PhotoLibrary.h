// The photos a host keeps of one album folder, as the game reads them back:
// their names, their bytes and their removal. A desktop, the browser (its
// folder kept in IndexedDB) and Android up to version 9 keep plain files in
// the folder (FolderPhotoLibrary); Android from version 10 keeps the rows
// the game published into its media store (MediaStorePhotoLibrary).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;

    // The names of the album's entries ("<stamp>.jpg" for the game's own
    // photos), in no particular order; empty when the album is missing.
    virtual std::vector<std::string> names() = 0;
    // The whole file of one photo; false when it cannot be read. Safe to
    // call from several threads at once (the thumbnail workers do).
    virtual bool read(const std::string& name, std::vector<uint8_t>& bytes) = 0;
    // Removes one photo from the album (and the host's gallery); true when
    // it is gone.
    virtual bool remove(const std::string& name) = 0;
    // The photo's file where the host keeps one, else empty (the browser's
    // decoder reads the file itself).
    virtual std::string filePath(const std::string& name) const { return std::string(); }
};
