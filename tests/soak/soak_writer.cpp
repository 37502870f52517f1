// The kill soak's writer: a process that keeps saving what the game saves
// (the music switch through the game's audio switches, photos through the
// photo album) so that scripts/kill_soak.py can SIGKILL it at any moment
// and check what is left on disk. Each completed save is reported on
// standard output, flushed, before the next one starts.
//
//   soak_writer loop STORE_DIR    flip the sound switch and save photos, forever
//   soak_writer start STORE_DIR   one start of the game: read the switches, save one photo
//   soak_writer verify FILE...    decode each photo whole; exit 1 at the first that fails
//
// Photos go under $XDG_PICTURES_DIR, as in the game.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PhotoAlbum.h"
#include "engine/app/EngineContext.h"
#include "engine/renderer/Image.h"
#include "engine/storage/FileUtils.h"
#include "shell/AudioUtil.h"
#include "shell/Game.h"

namespace {

const char* const kAlbum = "default";

// A photo-sized picture that differs from save to save, so that the JPEG
// takes a while to write and a kill lands inside it often.
eng::Image* picture(unsigned seed) {
    const int w = 480, h = 640;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    auto* image = new eng::Image();
    image->initWithRawData(px.data(), w, h);
    return image;
}

// Saves one photo and reports its name ("photo PATH"), or "photo-failed".
bool savePhoto(unsigned seed) {
    eng::Image* image = picture(seed);
    const PhotoAlbum::Saved saved = PhotoAlbum().save(image, kAlbum);
    image->release();
    if (saved.inAlbum) std::printf("photo %s\n", saved.path.c_str());
    else std::printf("photo-failed\n");
    std::fflush(stdout);
    return saved.inAlbum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soak_writer loop|start STORE_DIR | verify FILE...\n");
        return 2;
    }
    // The engine services the game's store and album run on, as the host
    // makes them before launch.
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    const std::string mode = argv[1];
    if (mode == "verify") {
        for (int i = 2; i < argc; ++i) {
            // A photo is not content: read as the game reads its own files.
            eng::Image image;
            std::string bytes;
            const bool read = eng::FileUtils().readRegularFile(argv[i], eng::AssetSource::kDefaultMaxBytes, bytes) ==
                              eng::FileUtils::ReadStatus::kOk;
            if (!read || !image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) ||
                image.getWidth() <= 0) {
                std::printf("broken %s\n", argv[i]);
                return 1;
            }
        }
        return 0;
    }
    if (argc < 3 || (mode != "loop" && mode != "start")) {
        std::fprintf(stderr, "soak_writer: unknown mode or missing STORE_DIR\n");
        return 2;
    }
    eng::FileUtils::getInstance()->setWritablePath(argv[2]);
    Game game;
    AudioUtil* audio = &game.audio();  // reads the switches, as at launch
    std::printf("started sound %d\n", int(audio->m_bAllAudio));
    std::fflush(stdout);
    if (mode == "start") return savePhoto(1) ? 0 : 1;
    for (unsigned n = 0;; ++n) {
        // The sound switch of the home and settings screens: each flip
        // saves the switches.
        audio->switchAllAudio();
        std::printf("sound %d\n", int(audio->m_bAllAudio));
        std::fflush(stdout);
        if (n % 3 == 0) savePhoto(n + 1);
    }
}
