// Builds particle files for tests: a small valid key set, with single keys
// replaced, added or removed per case.
#pragma once
#include <map>
#include <string>

namespace contenttest {

// key -> value element ("<real>1</real>"); an empty element removes the key.
using ParticleKeys = std::map<std::string, std::string>;

// Returned by value, so a case can change its copy freely. The map sorts by key, so the keys reach
// the file in alphabetical order and not in the order listed here.
inline ParticleKeys baseParticleKeys() {
    return {
        {"maxParticles", "<integer>100</integer>"},
        {"duration", "<real>-1</real>"},
        {"emitterType", "<integer>0</integer>"},
        {"particleLifespan", "<real>10</real>"},
        {"emissionRate", "<real>8</real>"},
        {"angle", "<real>90</real>"},
        {"speed", "<real>0</real>"},
        {"startParticleSize", "<real>16</real>"},
        {"finishParticleSize", "<real>-1</real>"},
        {"startColorRed", "<real>1</real>"},
        {"startColorGreen", "<real>1</real>"},
        {"startColorBlue", "<real>1</real>"},
        {"startColorAlpha", "<real>1</real>"},
        {"finishColorRed", "<real>1</real>"},
        {"finishColorGreen", "<real>1</real>"},
        {"finishColorBlue", "<real>1</real>"},
        {"finishColorAlpha", "<real>1</real>"},
        {"blendFuncSource", "<integer>770</integer>"},
        {"blendFuncDestination", "<integer>1</integer>"},
    };
}

inline std::string particleXml(const ParticleKeys& changes = {}) {
    ParticleKeys keys = baseParticleKeys();
    // Replaces a key that exists and adds one that does not: {"speed", "<real>5</real>"} changes
    // the speed and leaves the rest as it was.
    for (const auto& c : changes) keys[c.first] = c.second;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& k : keys) {
        // An empty element is still in the map at this point; skipping it here is what removes the
        // key from the file.
        if (k.second.empty()) continue;
        // Written without escaping or checking, so a case can also supply an element of the wrong
        // type.
        xml += "  <key>" + k.first + "</key>" + k.second + "\n";
    }
    xml += "</dict>\n</plist>\n";
    return xml;
}

}  // namespace contenttest
