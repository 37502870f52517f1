// An album kept as plain files in one folder: the desktop's and headless
// host's pictures folder, the browser's IndexedDB-backed folder and, up to
// Android 9, the shared Pictures folder.
#pragma once
#include <functional>

#include "PhotoLibrary.h"

class FolderPhotoLibrary : public PhotoLibrary {
public:
    // Runs after a photo was removed, with its path (a host that indexes
    // the folder forgets it there; one that stores the folder elsewhere
    // writes it back).
    using Removed = std::function<void(const std::string& path)>;

    explicit FolderPhotoLibrary(std::string directory, Removed removed = Removed())
        : m_directory(std::move(directory)), m_removed(std::move(removed)) {}

    std::vector<std::string> names() override;
    bool read(const std::string& name, std::vector<uint8_t>& bytes) override;
    bool remove(const std::string& name) override;
    std::string filePath(const std::string& name) const override;

    // The largest photo file read; a bigger one counts as unreadable.
    static constexpr size_t kMaxFileBytes = 64u << 20;

private:
    std::string m_directory;
    Removed m_removed;
};
