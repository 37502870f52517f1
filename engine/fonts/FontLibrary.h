// The fonts of one engine context: the backend that turns text into
// pictures, and the bytes of every font file read so far (read once through
// the asset source, handed to the backend on every call). The engine context
// owns it and makes it current with its other services; getInstance() is
// the current context's.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/fonts/FontBackend.h"

namespace eng {

class FontLibrary {
public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary* getInstance();

    // Replaces the backend (null: none, text draws nothing).
    void setBackend(std::unique_ptr<FontBackend> backend);
    FontBackend* getBackend() const { return m_backend.get(); }
    // The backend, or null after logging once per library that none is
    // installed: for callers about to draw text.
    FontBackend* backendForDrawing();

    // A font file's bytes by its resolved name, read on first use and kept;
    // empty (logged once) when the file cannot be read.
    const std::vector<uint8_t>& fontBytes(const std::string& fullPath);
    // Fonts (content names) that follow every text's own font: a letter the
    // text's font lacks is drawn with the first of these that has it. The
    // application sets them for the language it shows (a font of Arabic
    // letters, one of ideographs); none by default.
    void setFallbackFonts(const std::vector<std::string>& names) { m_fallbacks = names; }
    const std::vector<std::string>& getFallbackFonts() const { return m_fallbacks; }

    // Logs that a font name resolved to nothing, once per name.
    void reportMissingFont(const std::string& owner, const std::string& name);

    // No font file the game ships comes near this.
    static constexpr size_t kMaxFontBytes = size_t(32) << 20;

private:
    std::unique_ptr<FontBackend> m_backend;
    std::map<std::string, std::vector<uint8_t>> m_bytes;
    std::vector<std::string> m_fallbacks;
    std::set<std::string> m_missingReported;
    bool m_noBackendReported = false;
};

}  // namespace eng
