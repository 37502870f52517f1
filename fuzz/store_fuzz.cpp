// Fuzzes the settings store: any bytes at the store's path must read as a
// store (defaults for what is broken) without throwing or undefined
// conversions, whatever kind each value is read as, and what a flush
// writes must read back as the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/CurrentInstance.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

const std::string& directory() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/store-fuzz-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return dir;
}

// The harness plays the engine context's part for the two services it
// needs: it makes them and installs them as the current ones.
eng::FileUtils* installServices() {
    static eng::FileUtils s_files;
    static eng::UserDefault s_store;
    eng::CurrentInstance<eng::FileUtils>::set(&s_files);
    eng::CurrentInstance<eng::UserDefault>::set(&s_store);
    return &s_files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::FileUtils* files = installServices();
    files->setWritablePath(directory());
    const std::string path = directory() + "UserDefault.json";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    eng::UserDefault::destroyInstance();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    const bool all = store->getBoolForKey("AllAudio", true);
    const int level = store->getIntegerForKey("level", 7);
    const float volume = store->getFloatForKey("volume", 0.5f);
    const std::string name = store->getStringForKey("name", "none");
    // Every kind read as every other: a stored float of any size read as
    // an integer included.
    check(store->getIntegerForKey("volume", 1) == store->getIntegerForKey("volume", 1));
    store->getBoolForKey("name", false);
    store->getFloatForKey("AllAudio", 0.f);
    // Only one input in 32 is flushed: a flush syncs to disk.
    if (size && (data[0] & 31) == 0) {
        store->setBoolForKey("AllAudio", !all);
        check(store->flush());
        eng::UserDefault::destroyInstance();
        store = eng::UserDefault::getInstance();
        check(store->getBoolForKey("AllAudio", all) == !all);
        check(store->getIntegerForKey("level", 7) == level);
        check(store->getStringForKey("name", "none") == name);
        const float back = store->getFloatForKey("volume", 0.5f);
        check(back == volume || (back != back && volume != volume));
    }
    return 0;
}
