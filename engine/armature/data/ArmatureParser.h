// Reads the text of an armature export file (JSON, "salon-armature"
// version 1) into ArmatureFileData and checks it. Needs neither GL nor the
// engine's log: every problem is handed back as a message, so the caller
// decides where it goes (the data store logs it with the file's path).
#pragma once
#include <string>
#include <vector>

#include "engine/armature/data/ArmatureData.h"

namespace eng {

// Returns false (out left empty) when the file as a whole is unusable:
// malformed JSON, wrong format or version, no "armatures" array, a bone
// whose parent is missing or comes later, duplicate bone or armature names.
// A broken bone, display list, animation or track alone is skipped and
// reported in problems while the rest still loads.
bool parseArmatureFile(const std::string& text, ArmatureFileData& out, std::vector<std::string>& problems);

// True when a picture path from a content file stays inside the resource
// root (AssetSource::isSafeRelativeName): relative, no ".." component, no
// backslash, no colon, no control characters.
bool isSafeContentPath(const std::string& path);

}  // namespace eng
