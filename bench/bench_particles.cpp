// Prints how long the particle simulation and the plist reader take:
// a full system of 10000 particles stepped at 60 steps per second, and a
// tool-table-sized and a large property list parsed from memory.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/EngineContext.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/plist/PlistReader.h"
#include "RunConditions.h"

namespace {

double millisSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Each page is an inner array of tool dictionaries. The tool number restarts on every page, so a
// larger table repeats the same entries and only its length grows.
std::string toolTable(int pages, int toolsPerPage) {
    std::string xml = "<plist version=\"1.0\"><array>";
    for (int p = 0; p < pages; ++p) {
        xml += "<array>";
        for (int t = 0; t < toolsPerPage; ++t) {
            xml += "<dict><key>defaultImg</key><string>content/spa/tools/" + std::to_string(t) +
                   ".png</string><key>dragPoint</key><string>{0.5,0.5}</string><key>type</key><string>brush"
                   "</string><key>scale</key><real>0.75</real></dict>";
        }
        xml += "</array>";
    }
    return xml + "</array></plist>";
}

}  // namespace

int main() {
    // The engine services for the whole run.
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    std::printf("particles: %s\n", bench::runConditions().c_str());
    eng::ParticleConfig c;
    c.maxParticles = eng::ParticleConfig::kMaxParticlesLimit;
    c.life = 2.f;
    c.lifeVariance = 0.5f;
    // One step of 1/60 s at this rate asks for about 16667 particles, more than the limit of
    // 10000.
    c.emissionRate = 1e6f;  // fill at once
    c.speed = 100.f;
    c.angleVariance = 180.f;
    c.gravity = eng::Vec2(0, -50);
    c.radialAccel = 5.f;
    c.tangentialAccel = 5.f;
    for (auto mode : {eng::ParticleConfig::EmitterMode::Gravity, eng::ParticleConfig::EmitterMode::Radial}) {
        c.mode = mode;
        c.startRadius = 100.f;
        c.rotatePerSecond = 90.f;
        // A new emitter for each mode, so no particles carry over from the previous one.
        eng::ParticleEmitter e;
        e.setConfig(c);
        // Fills the system before the clock starts, leaving the first burst out of the figures.
        e.update(1.f / 60.f);
        // Ten simulated seconds, several times the 1.5 to 2.5 s lifetime, so the timing includes
        // particles dying and being replaced.
        const int steps = 600;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) e.update(1.f / 60.f);
        const double ms = millisSince(t0);
        // The cost per particle divides by the limit, not the live count: 600 ms over 600 steps is
        // 1 ms per step, or 100 ns for each of 10000.
        std::printf("particles %-7s %zu alive, %.3f ms per step (%.1f ns per particle step)\n",
                    mode == eng::ParticleConfig::EmitterMode::Gravity ? "gravity" : "radial", e.getParticleCount(),
                    ms / steps, ms * 1e6 / steps / double(c.maxParticles));
    }

    for (int pages : {3, 300}) {
        const std::string xml = toolTable(pages, 6);
        eng::PlistValue v;
        // Both sizes parse 36000 tools in all: 2000 rounds of 18, or 20 rounds of 1800.
        const int rounds = pages < 10 ? 2000 : 20;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) eng::parsePlist(xml.data(), xml.size(), "bench", v);
        const double ms = millisSince(t0);
        // MB here means a million bytes: 20 parses of 1000000 bytes in 400 ms give 20 ms each and
        // 50 MB/s.
        std::printf("plist %zu bytes (%d tools): %.3f ms per parse, %.1f MB/s\n", xml.size(), pages * 6, ms / rounds,
                    double(xml.size()) * rounds / (ms / 1000.0) / 1e6);
    }
    return 0;
}
