// A content root that is the real pack with some files left out, to show
// what the game does when a picture is missing: a tree of symbolic links to
// the pack, with real folders only along the paths of the left-out files.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace testsupport {

inline void mirrorContentWithout(const std::filesystem::path& from, const std::filesystem::path& to,
                                 const std::string& prefix, const std::vector<std::string>& missing) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        const std::string rel = prefix.empty() ? name : prefix + "/" + name;
        bool leftOut = false, along = false;
        for (const std::string& m : missing) {
            leftOut = leftOut || m == rel;
            along = along || m.compare(0, rel.size() + 1, rel + "/") == 0;
        }
        if (leftOut) continue;
        if (along) {
            fs::create_directory(to / name);
            mirrorContentWithout(entry.path(), to / name, rel, missing);
        } else {
            fs::create_symlink(entry.path(), to / name);
        }
    }
}

// The content root without the files (paths relative to the root).
inline std::string contentWithout(const std::vector<std::string>& missing, const std::string& tag) {
    const std::string root = makeTempDir(tag);
    mirrorContentWithout(contentRoot(), root, "", missing);
    return root;
}

}  // namespace testsupport
