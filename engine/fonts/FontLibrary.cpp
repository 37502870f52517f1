// The font library of an engine context: its backend and the font files it
// has read.
#include "engine/fonts/FontLibrary.h"

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

// Hands out the current context's backend and cached font bytes, and keeps repeated failures from
// filling the log. Setting a backend re-arms the notice that none is installed, while failed reads
// and unresolved names stay remembered for the library's lifetime. A font that could not be read
// therefore yields the same empty vector on later requests.
FontLibrary::~FontLibrary() = default;

FontLibrary* FontLibrary::getInstance() { return CurrentInstance<FontLibrary>::get("FontLibrary"); }

void FontLibrary::setBackend(std::unique_ptr<FontBackend> backend) {
    m_backend = std::move(backend);
    m_noBackendReported = false;
}

FontBackend* FontLibrary::backendForDrawing() {
    if (!m_backend && !m_noBackendReported) {
        m_noBackendReported = true;
        log("Text: no font backend installed; text is not drawn");
    }
    return m_backend.get();
}

const std::vector<uint8_t>& FontLibrary::fontBytes(const std::string& fullPath) {
    auto it = m_bytes.find(fullPath);
    if (it != m_bytes.end()) return it->second;
    // The entry is created before the read, so a failed path stays cached as empty; map references
    // also survive later insertions.
    std::vector<uint8_t>& bytes = m_bytes[fullPath];
    FileUtils* files = FileUtils::getInstance();
    const long long size = files->getFileSize(fullPath);
    if (size < 0 || static_cast<unsigned long long>(size) > kMaxFontBytes ||
        !files->getAssetSource().readAll(fullPath, bytes, kMaxFontBytes)) {
        bytes.clear();
        log("Text: font not loaded: %s", fullPath.c_str());
    }
    return bytes;
}

void FontLibrary::reportMissingFont(const std::string& owner, const std::string& name) {
    if (m_missingReported.insert(name).second)
        log("Text '%s': font not found: %s", owner.c_str(), name.c_str());
}

}  // namespace eng
