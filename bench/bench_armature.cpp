// Armature costs: reading an export file of many bones and animations, and
// one animation step (sampling every track and recomputing every bone's
// transform) of an armature with all bones animated. Figures only.
//
//   bench_armature [BONES] [STEPS]      (defaults 120 and 20000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/data/ArmatureParser.h"
#include "engine/core/Log.h"
#include "RunConditions.h"

namespace {

// Builds the export text in memory so that its size depends on the bone count alone. The parents
// form a binary tree: bone 0 has an empty parent name, b1 and b2 hang from b0, and b119 hangs from
// b59. A parent is therefore listed before its children.
std::string makeExport(int bones) {
    std::string s = R"({"format": "salon-armature", "version": 1, "armatures": [{"name": "Bench", "bones": [)";
    for (int i = 0; i < bones; ++i) {
        if (i) s += ",";
        s += R"({"name": "b)" + std::to_string(i) + R"(", "parent": ")" + (i ? "b" + std::to_string((i - 1) / 2) : "") +
             R"(", "position": [3, 4], "rotation": 5, "z": )" + std::to_string(i % 7) + "}";
    }
    // Every bone gets a track with keys at frames 0, 40 and 120, so no bone is idle during a step.
    // At 60 fps the 120 frames make a loop of two seconds.
    s += R"(], "animations": [{"name": "all", "fps": 60, "frames": 120, "loop": true, "tracks": {)";
    for (int i = 0; i < bones; ++i) {
        if (i) s += ",";
        s += R"("b)" + std::to_string(i) +
             R"(": [{"frame": 0}, {"frame": 40, "rotation": 20, "position": [2, 1]}, {"frame": 120, "scale": [1.2, 0.8]}])";
    }
    return s + "}}]}]}";
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    // The engine services for the whole run.
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    const int bones = argc > 1 ? std::atoi(argv[1]) : 120;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 20000;
    std::printf("armature: %s\n", bench::runConditions().c_str());
    // Drops engine log messages, so they do not mix with the printed figures.
    eng::setLogSink([](const std::string&) {});
    const std::string text = makeExport(bones);

    const int parses = 50;
    auto t0 = std::chrono::steady_clock::now();
    // The result and problem list are new in each round, so their construction and destruction
    // count in the parse time.
    for (int i = 0; i < parses; ++i) {
        eng::ArmatureFileData data;
        std::vector<std::string> problems;
        if (!eng::parseArmatureFile(text, data, problems)) {
            std::fprintf(stderr, "bench export refused\n");
            return 1;
        }
    }
    const double parseMs = secondsSince(t0) / parses * 1e3;
    std::printf("parse: %d bones, %zu bytes: %.3f ms per file\n", bones, text.size(), parseMs);

    const std::string path = (std::filesystem::temp_directory_path() / "bench_armature.ExportJson").string();
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the store reads it.
    std::ofstream(path, std::ios::binary) << text;
    auto* store = eng::ArmatureDataManager::getInstance();
    if (!store->addArmatureFileInfo(path)) return 1;
    eng::Armature* armature = eng::Armature::create("Bench");
    if (!armature) return 1;
    // This reference is held through the timed loop and given back by the release below.
    armature->retain();
    armature->getAnimation()->play("all");
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) armature->getAnimation()->update(1.f / 60.f);
    // Microseconds per step: 0.5 s over 20000 steps gives 25 us, or 0.15% of a 16667 us frame.
    const double stepUs = secondsSince(t0) / steps * 1e6;
    std::printf("animation step: %d bones: %.2f us per frame (%.2f%% of a 60 Hz frame)\n", bones, stepUs,
                stepUs / (1e6 / 60.0) * 100.0);
    armature->release();
    store->removeArmatureFileInfo(path);
    std::filesystem::remove(path);
    return 0;
}
