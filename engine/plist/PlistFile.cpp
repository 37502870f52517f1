// Reading a plist file by path (kept apart from the parser so that the
// parser builds without the storage module, e.g. for fuzzing).
#include <vector>

#include "engine/core/Log.h"
#include "engine/plist/PlistReader.h"
#include "engine/storage/FileUtils.h"

namespace eng {

bool readPlistFile(const std::string& path, PlistValue& out) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        log("plist %s: file not found", path.c_str());
        return false;
    }
    const std::vector<uint8_t> data = files->getDataFromFile(full);
    if (data.empty()) {
        log("plist %s: file is empty or unreadable", path.c_str());
        return false;
    }
    return parsePlist(reinterpret_cast<const char*>(data.data()), data.size(), path, out);
}

}  // namespace eng
