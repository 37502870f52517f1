// The engine library alone: the libraries this process loaded (it links
// nothing but the engine) hold no SDL and no FreeType, and the engine runs
// without any backend installed (silent audio, no text).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/app/EngineContext.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/FileUtils.h"
#include "engine/fonts/FontLibrary.h"

namespace {
std::string loadedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::string all, line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos) all += line.substr(slash) + "\n";
    }
    return all;
}
}  // namespace

TEST(EngineLinks, NoSdlAndNoFontEngineAreLoaded) {
    // Used, so that the engine is really linked in.
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    EXPECT_STREQ(eng::AudioEngine::getInstance()->getBackend()->getName(), "null");
    EXPECT_EQ(eng::FontLibrary::getInstance()->getBackend(), nullptr);
    EXPECT_NE(eng::FileUtils::getInstance(), nullptr);
    const std::string libs = loadedLibraries();
    ASSERT_NE(libs.find("libc.so"), std::string::npos) << "the maps were not read:\n" << libs;
    for (const char* banned : {"libSDL2", "libfreetype"})
        EXPECT_EQ(libs.find(banned), std::string::npos) << banned << " is loaded:\n" << libs;
}
