// The content folders of an asset source: which names lie inside them, and
// the refusal of every other name before a source opens anything.
#include "engine/storage/AssetSource.h"

#include "engine/core/Log.h"

namespace eng {

void AssetSource::setContentRoots(const std::vector<std::string>& roots) {
    m_roots.clear();
    for (std::string root : roots) {
        // The closing slash makes the prefix test in isInside end at a folder boundary: "/data"
        // becomes "/data/", which "/database/a" does not match.
        if (!root.empty() && root.back() != '/') root += '/';
        m_roots.push_back(std::move(root));
    }
    // With no root at all, isInside would refuse every name.
    if (m_roots.empty()) m_roots.emplace_back();
}

bool AssetSource::isSafeRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    for (char c : name) {
        // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and count as control
        // characters.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Only a whole part counts: "a/../b" is refused, "a..b" passes.
        if (end - start == 2 && name.compare(start, 2, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool AssetSource::isInside(const std::string& name) const {
    for (const std::string& root : m_roots) {
        if (name.size() <= root.size() || name.compare(0, root.size(), root) != 0) continue;
        // Below a folder, a doubled slash still names the same place.
        size_t rest = root.size();
        // Under the "" root a leading slash stays, so "/etc/x" still fails the check below as
        // absolute.
        if (!root.empty())
            while (rest < name.size() && name[rest] == '/') ++rest;
        // A failed remainder moves on to the next root, since roots may nest.
        if (isSafeRelativeName(name.substr(rest))) return true;
    }
    return false;
}

bool AssetSource::admits(const std::string& name) const {
    if (isInside(name)) return true;
    log("assets: \"%s\" leaves the content folders; not read", name.c_str());
    return false;
}

bool AssetSource::exists(const std::string& name) const { return admits(name) && fileExists(name); }

long long AssetSource::size(const std::string& name) const { return admits(name) ? fileSize(name) : -1; }

bool AssetSource::readAll(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) const {
    // Cleared first, so a refused name leaves no earlier bytes behind.
    out.clear();
    return admits(name) && readFile(name, out, maxBytes);
}

}  // namespace eng
