// Reading the spa tool table into entries.
#include "SpaToolTable.h"

#include "engine/core/Log.h"
#include "engine/plist/PlistValue.h"
#include "engine/plist/PointText.h"

// Empties the output, then walks the table page by page and copies each usable tool dictionary
// into a plain entry. Only a table that is not an array makes the call fail, and it then leaves no
// pages, not even those of an earlier call.
bool readSpaToolTable(const eng::PlistValue& table, SpaToolPages& pages) {
    pages.clear();
    if (!table.isArray()) {
        eng::log("Spa: the tool table is not a list of pages");
        return false;
    }
    // Sized before any page is read, so a skipped page keeps its index: if page 1 of 3 is
    // malformed, pages[1] stays empty.
    pages.resize(table.size());
    for (size_t page = 0; page < table.size(); ++page) {
        const eng::PlistValue& tools = table.at(page);
        if (!tools.isArray()) {
            eng::log("Spa: tool page %zu is not a list", page);
            continue;
        }
        for (size_t i = 0; i < tools.size(); ++i) {
            const eng::PlistValue& e = tools.at(i);
            if (!e.isDict() || e["defaultImg"].asString().empty()) {
                eng::log("Spa: tool %zu of page %zu has no resting picture", i, page);
                continue;
            }
            SpaToolEntry t;
            t.name = e["name"].asString();
            t.type = e["type"].asString();
            t.data = e["data"].asString();
            t.defaultImg = e["defaultImg"].asString();
            t.selectImg = e["selectImg"].asString();
            t.useImg = e["useImg"].asString();
            t.dragPoint = eng::pointFromString(e["dragPoint"].asString());
            t.responsePoint = eng::pointFromString(e["responsePoint"].asString());
            // A skipped tool leaves no gap: if tool 0 is dropped, tool 1 becomes entry 0.
            pages[page].push_back(t);
        }
    }
    return true;
}
