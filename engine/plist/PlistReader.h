// Reads XML property lists into a PlistValue tree.
//
// Strict: malformed XML, a root element other than <plist>, or a <plist>
// without exactly one value logs the source name and what is wrong and
// fails. Inside the tree, one broken element (an unknown tag, a number that
// does not parse, a <key> without a value) is logged and skipped, and the
// rest is kept. Empty elements are tolerated: <string/> is "", <integer/>
// and <real/> are 0, <array/> and <dict/> are empty.
#pragma once
#include <cstddef>
#include <string>

#include "engine/plist/PlistValue.h"

namespace eng {

// Parses a plist held in memory; source names it in log lines.
bool parsePlist(const char* data, size_t size, const std::string& source, PlistValue& out);
// Reads a plist file through FileUtils (search paths apply).
bool readPlistFile(const std::string& path, PlistValue& out);

}  // namespace eng
