// The armature data store: export files registered by path, armatures
// looked up by name. A path registered n times stays until it has been
// removed n times; only the first registration reads the file.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/data/ArmatureData.h"

namespace eng {

class ArmatureDataManager {
public:
    // Made by the engine context; getInstance() is the current context's.
    ArmatureDataManager() = default;
    static ArmatureDataManager* getInstance();

    // Reads and checks the file on its first registration. False (with a
    // log line naming the file and the fault) when it cannot be found or
    // read; nothing is counted then.
    bool addArmatureFileInfo(const std::string& path);
    // Drops one registration; the file's armatures go with the last one.
    // Armatures already created keep their own copy of the data.
    void removeArmatureFileInfo(const std::string& path);
    // Registrations held for the path (0 when not registered).
    int getFileRefCount(const std::string& path) const;

    // The newest registered file that defines the name wins; null if none.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

    // Forgets every file (tests start clean).
    void removeAll();

private:

    struct FileEntry {
        std::string path;
        int count = 0;
        ArmatureFileData data;
    };
    std::vector<FileEntry> m_files;  // in order of first registration
};

}  // namespace eng
