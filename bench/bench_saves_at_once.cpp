// Saves that run at the same time, counted rather than timed:
//  - photos: THREADS threads of one process each save SAVES photos at once
//    through the photo writer (on the system clock, so many fall in one
//    millisecond); prints saves reported failed, and photos reported saved
//    whose file is not that save's whole picture;
//  - settings: a second process flushes the settings store FLUSHES times
//    while this one starts the store over and over (each start tidies the
//    store's folder, as a second window or a quick restart does); prints
//    starts, starts that removed a temporary, and flushes that failed.
// Figures only; the first line says the cores and LP_NUM_THREADS.
//
//   bench_saves_at_once [THREADS [SAVES [FLUSHES]]]   (default 8 40 300)
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PhotoWriter.h"
#include "RunConditions.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/renderer/Image.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

std::string tempDir(const char* tag) {
    std::string tmpl = std::string("/tmp/bench-") + tag + "-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const char* made = ::mkdtemp(name.data());
    return made ? std::string(made) : std::string("/tmp");
}

uint8_t shadeOf(int thread) { return uint8_t(20 + (thread * 29) % 220); }

// True when the file is the whole picture of that thread: it decodes, has
// the size, and every pixel has the thread's shade.
bool wholePhoto(const std::string& path, int thread, int w, int h) {
    eng::Image back;
    // A photo is not content: read as the game reads its own files.
    std::string bytes;
    const eng::FileUtils::ReadStatus read =
        eng::FileUtils().readRegularFile(path, eng::AssetSource::kDefaultMaxBytes, bytes);
    if (read != eng::FileUtils::ReadStatus::kOk) return false;
    if (!back.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) || back.getWidth() != w ||
        back.getHeight() != h)
        return false;
    const uint8_t* px = back.getData();
    for (size_t i = 0; i < size_t(w) * h; ++i)
        if (std::abs(int(px[i * 4]) - int(shadeOf(thread))) > 8) return false;
    return true;
}

void photos(int threads, int saves) {
    const std::string album = tempDir("photos") + "/default";
    const int w = 160, h = 240;
    std::vector<eng::Image*> pictures;
    for (int t = 0; t < threads; ++t) {
        std::vector<uint8_t> rgba(size_t(w) * h * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = shadeOf(t);
        auto* image = new eng::Image();
        image->initWithRawData(rgba.data(), w, h);
        pictures.push_back(image);
    }
    const PhotoWriter writer;
    std::vector<std::vector<PhotoWriter::Result>> results{size_t(threads)};
    std::atomic<int> ready{0};
    std::vector<std::thread> pool;
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            // All threads start together, so that their saves meet.
            ++ready;
            while (ready.load() < threads) std::this_thread::yield();
            for (int i = 0; i < saves; ++i) results[size_t(t)].push_back(writer.write(pictures[size_t(t)], album));
        });
    for (auto& th : pool) th.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (eng::Image* image : pictures) image->release();
    int failed = 0, damaged = 0;
    for (int t = 0; t < threads; ++t)
        for (const PhotoWriter::Result& r : results[size_t(t)]) {
            if (!r.written) ++failed;
            else if (!wholePhoto(r.path, t, w, h)) ++damaged;
        }
    std::printf("photos: %d threads x %d saves in one process (%.2f s): %d reported failed, "
                "%d reported saved but not that save's whole photo\n",
                threads, saves, seconds, failed, damaged);
    std::fflush(stdout);
}

void settings(int flushes) {
    const std::string dir = tempDir("settings") + "/";
    eng::FileUtils::getInstance()->setWritablePath(dir);
    int done[2];
    if (::pipe(done) != 0) return;
    const pid_t writer = ::fork();
    if (writer == 0) {
        // The other process: a sound switch flipped and flushed, again and again.
        ::close(done[0]);
        eng::UserDefault* store = eng::UserDefault::getInstance();
        int failedFlushes = 0;
        for (int i = 0; i < flushes; ++i) {
            store->setBoolForKey("AllAudio", i % 2 == 0);
            if (!store->flush()) ++failedFlushes;
        }
        (void)!::write(done[1], &failedFlushes, sizeof failedFlushes);
        ::_exit(0);
    }
    ::close(done[1]);
    std::atomic<int> removals{0};
    eng::setLogSink([&](const std::string& line) {
        if (line.find("leftover temporary") != std::string::npos) ++removals;
    });
    // This process starts the store again and again while the other flushes.
    int starts = 0;
    int failedFlushes = -1;
    for (;;) {
        eng::UserDefault::destroyInstance();
        eng::UserDefault::getInstance()->getBoolForKey("AllAudio", true);
        ++starts;
        struct timeval none = {0, 0};
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(done[0], &ready);
        if (::select(done[0] + 1, &ready, nullptr, nullptr, &none) > 0) {
            if (::read(done[0], &failedFlushes, sizeof failedFlushes) != sizeof failedFlushes) failedFlushes = -1;
            break;
        }
    }
    ::close(done[0]);
    int status = 0;
    ::waitpid(writer, &status, 0);
    eng::setLogSink(nullptr);
    std::printf("settings: %d starts beside a process flushing %d times: %d starts removed a temporary, "
                "%d flushes failed\n",
                starts, flushes, removals.load(), failedFlushes);
}

}  // namespace

int main(int argc, char** argv) {
    const int threads = argc > 1 ? std::atoi(argv[1]) : 8;
    const int saves = argc > 2 ? std::atoi(argv[2]) : 40;
    const int flushes = argc > 3 ? std::atoi(argv[3]) : 300;
    if (threads <= 0 || saves <= 0 || flushes <= 0) {
        std::fprintf(stderr, "usage: bench_saves_at_once [THREADS [SAVES [FLUSHES]]]\n");
        return 2;
    }
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    std::printf("saves at once (%s)\n", bench::runConditions().c_str());
    photos(threads, saves);
    settings(flushes);
    return 0;
}
