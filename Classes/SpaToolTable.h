// The spa shelf's tool table (content/spa/ToolConfig.plist) read into plain
// entries, page by page, before any tool is made: what the scene needs of
// each tool, with nothing drawn, so that a broken table can be checked on
// its own.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {
class PlistValue;
}

struct SpaToolEntry {
    std::string name;  // the bone the tool works on
    std::string type, data;
    std::string defaultImg, selectImg, useImg;
    eng::Vec2 dragPoint, responsePoint;
};

using SpaToolPages = std::vector<std::vector<SpaToolEntry>>;

// The table is an array of pages, each an array of tool dictionaries. A
// page that is not an array is empty (the shelf keeps its place); an entry
// that is not a dictionary, or names no resting picture, is left out with a
// log line. Returns false (logged) when the table is not an array.
bool readSpaToolTable(const eng::PlistValue& table, SpaToolPages& pages);
