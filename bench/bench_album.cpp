// The album page's thumbnails: a page of nine photos of a tall phone's size
// (1080 x 2520 JPEGs) made by the worker threads, against the same nine
// decoded and shrunk on the calling thread, in alternating rounds (A B A B)
// of one run. Prints how long the calling (frame) thread was busy in each,
// its longest single call (what one frame would stall), and when the last
// picture arrived. Figures only.
//
//   bench_album [ROUNDS]      (default 5)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FolderPhotoLibrary.h"
#include "PhotoThumbnails.h"
#include "RunConditions.h"
#include "engine/app/EngineContext.h"
#include "engine/renderer/Image.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPhotos = 9, kW = 1080, kH = 2520;
// A frame's thumbnail size on that phone (148 x 194 design units at 1.69).
constexpr int kThumbW = 250, kThumbH = 327;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Round {
    double busy = 0, longest = 0, arrived = 0;
};

// A photo with detail all over (gradients and noise), so that it decodes as
// slowly as a real one.
bool writePhoto(const std::string& path, int k) {
    std::vector<uint8_t> px(size_t(kW) * kH * 4);
    uint32_t seed = 1234567u + uint32_t(k);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            uint8_t* p = &px[(size_t(y) * kW + x) * 4];
            p[0] = uint8_t((x * 255) / kW ^ (seed >> 28));
            p[1] = uint8_t((y * 255) / kH ^ (seed >> 27));
            p[2] = uint8_t(((x + y + k * 40) & 255) ^ (seed >> 29));
            p[3] = 255;
        }
    }
    eng::Image* image = new eng::Image();
    const bool ok = image->initWithRawData(px.data(), kW, kH) && image->saveToJpeg(path, 90);
    image->release();
    return ok;
}

Round onWorkers(const std::shared_ptr<PhotoLibrary>& library, const std::vector<std::string>& names) {
    Round r;
    PhotoThumbnails maker(library);
    const Clock::time_point start = Clock::now();
    auto timed = [&r](auto&& call) {
        const Clock::time_point t = Clock::now();
        call();
        const double ms = msSince(t);
        r.busy += ms;
        r.longest = std::max(r.longest, ms);
    };
    timed([&] {
        for (int i = 0; i < kPhotos; ++i) maker.request(i, names[size_t(i)], kThumbW, kThumbH);
    });
    int got = 0;
    while (got < kPhotos) {
        // One poll per frame; the frame's own drawing is not counted.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        timed([&] {
            for (PhotoThumbnails::Picture& p : maker.collect()) {
                ++got;
                if (p.image) p.image->release();
            }
        });
    }
    r.arrived = msSince(start);
    return r;
}

Round onCallingThread(const std::shared_ptr<PhotoLibrary>& library, const std::vector<std::string>& names) {
    Round r;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kPhotos; ++i) {
        const Clock::time_point t = Clock::now();
        std::vector<uint8_t> bytes;
        eng::Image full;
        if (library->read(names[size_t(i)], bytes) && full.initWithImageData(bytes.data(), bytes.size())) {
            if (eng::Image* fitted = PhotoThumbnails::fit(full, kThumbW, kThumbH)) fitted->release();
        }
        const double ms = msSince(t);
        r.busy += ms;
        r.longest = std::max(r.longest, ms);
    }
    r.arrived = msSince(start);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create();
    char dirTemplate[] = "/tmp/bench-album-XXXXXX";
    if (!::mkdtemp(dirTemplate)) {
        std::printf("cannot make a folder for the photos\n");
        return 1;
    }
    const std::string dir = dirTemplate;
    std::vector<std::string> names;
    for (int k = 0; k < kPhotos; ++k) {
        names.push_back(std::to_string(1767225600000 + k) + ".jpg");
        if (!writePhoto(dir + "/" + names.back(), k)) {
            std::printf("cannot write the photos\n");
            return 1;
        }
    }
    auto library = std::make_shared<FolderPhotoLibrary>(dir);
    std::printf("album thumbnails: %d photos of %dx%d to %dx%d, %s\n", kPhotos, kW, kH, kThumbW, kThumbH,
                bench::runConditions().c_str());
    std::vector<Round> workers, inline_;
    for (int i = 0; i < rounds; ++i) {
        workers.push_back(onWorkers(library, names));
        inline_.push_back(onCallingThread(library, names));
    }
    auto median = [](std::vector<Round> v, double Round::*f) {
        std::sort(v.begin(), v.end(), [f](const Round& a, const Round& b) { return a.*f < b.*f; });
        return v[v.size() / 2].*f;
    };
    const int threads = PhotoThumbnails(library).getThreadCount();
    std::printf("  workers (%d threads): frame thread busy %.2f ms in all, longest call %.2f ms; last picture after %.1f ms\n",
                threads, median(workers, &Round::busy), median(workers, &Round::longest), median(workers, &Round::arrived));
    std::printf("  frame thread decoding: busy %.1f ms in all, longest call %.1f ms (one frame's stall)\n",
                median(inline_, &Round::busy), median(inline_, &Round::longest));
    std::printf("  medians of %d alternating rounds\n", rounds);
    for (const std::string& n : names) ::unlink((dir + "/" + n).c_str());
    ::rmdir(dir.c_str());
    return 0;
}
