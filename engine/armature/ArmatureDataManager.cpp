// The armature data store: export files registered by path (counted), armatures found by name.
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/data/ArmatureParser.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

// Keeps parsed export files in a list, each with a count of its registrations, and answers name
// lookups from that list. A new path is resolved, read and parsed, and joins the list when all of
// that succeeds; a known path just raises its count. Removal lowers the count and drops the file
// at zero. Lookups return shared pointers, so data already handed out outlives its file's removal.
ArmatureDataManager* ArmatureDataManager::getInstance() {
    return CurrentInstance<ArmatureDataManager>::get("ArmatureDataManager");
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    for (FileEntry& f : m_files) {
        // Paths are compared as given, before they are resolved, so two spellings of one file make
        // two entries with separate counts.
        if (f.path == path) {
            ++f.count;
            return true;
        }
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("armature export %s: file not found", path.c_str());
        return false;
    }
    const std::string text = files->getStringFromFile(full);
    if (text.empty()) {
        log("armature export %s: file is empty or unreadable", path.c_str());
        return false;
    }
    FileEntry entry;
    entry.path = path;
    entry.count = 1;
    std::vector<std::string> problems;
    const bool ok = parseArmatureFile(text, entry.data, problems);
    // Problems are logged after a successful parse too, because it may have skipped parts of the
    // file.
    for (const std::string& p : problems) log("armature export %s: %s", path.c_str(), p.c_str());
    if (!ok) return false;
    m_files.push_back(std::move(entry));
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (m_files[i].path != path) continue;
        if (--m_files[i].count <= 0) m_files.erase(m_files.begin() + static_cast<long>(i));
        return;
    }
    log("armature export %s: removed but not registered", path.c_str());
}

int ArmatureDataManager::getFileRefCount(const std::string& path) const {
    for (const FileEntry& f : m_files)
        if (f.path == path) return f.count;
    return 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    // Runs from the newest entry back: if A and then B define a name, B's armature is returned
    // until B is removed, then A's again.
    for (auto f = m_files.rbegin(); f != m_files.rend(); ++f)
        for (const auto& a : f->data.armatures)
            if (a->name == name) return a;
    return nullptr;
}

void ArmatureDataManager::removeAll() { m_files.clear(); }

}  // namespace eng
