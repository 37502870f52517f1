// The album page's pictures made off the frame thread: worker threads on
// native hosts, the browser's image decoder on the web.
#include "PhotoThumbnails.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/Image.h"
#include "engine/renderer/PictureDecoder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#endif

using eng::Image;

#ifdef __EMSCRIPTEN__
namespace {

// The page keeps the live makers by a number of its own, so that a decode
// the browser finishes after its maker went is dropped instead of reaching
// freed memory.
EM_JS(int, registerMaker, (PhotoThumbnails* maker), {
    Module.salonAlbumMakers = Module.salonAlbumMakers || {};
    Module.salonAlbumNext = (Module.salonAlbumNext | 0) + 1;
    Module.salonAlbumMakers[Module.salonAlbumNext] = maker;
    return Module.salonAlbumNext;
});
EM_JS(void, forgetMaker, (int id), {
    if (Module.salonAlbumMakers) delete Module.salonAlbumMakers[id];
});

// Decodes the file at path in the browser (off the page's thread where the
// browser can), shrunk to width x height, and hands the pixels back to
// salon_album_picture; a file that is missing or cannot be decoded comes
// back with no pixels.
EM_JS(void, decodeInBrowser, (int owner, int ticket, unsigned generation, const char* path, int width, int height), {
    var p = UTF8ToString(path);
    var back = function(w, h, data) {
        var maker = Module.salonAlbumMakers && Module.salonAlbumMakers[owner];
        if (!maker) return;
        var ptr = data ? Module._salon_album_buffer(data.length) : 0;
        if (ptr) HEAPU8.set(data, ptr);
        Module._salon_album_picture(maker, ticket, generation, ptr, ptr ? w : 0, ptr ? h : 0);
    };
    var bytes;
    try { bytes = FS.readFile(p); } catch (e) { back(0, 0, null); return; }
    if (typeof createImageBitmap !== 'function') { back(0, 0, null); return; }
    createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }),
                      { resizeWidth: width, resizeHeight: height, resizeQuality: 'medium' }).then(function(bitmap) {
        var canvas = (typeof OffscreenCanvas === 'function') ? new OffscreenCanvas(width, height)
            : document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        var g = canvas.getContext('2d');
        g.drawImage(bitmap, 0, 0, width, height);
        if (bitmap.close) bitmap.close();
        back(width, height, g.getImageData(0, 0, width, height).data);
    }, function() { back(0, 0, null); });
});

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void* salon_album_buffer(int bytes) { return bytes > 0 ? std::malloc(size_t(bytes)) : nullptr; }

// Takes the buffer of salon_album_buffer (null: the photo could not be decoded).
EMSCRIPTEN_KEEPALIVE void salon_album_picture(PhotoThumbnails* maker, int ticket, unsigned generation, uint8_t* rgba,
                                              int width, int height) {
    Image* image = nullptr;
    if (rgba && width > 0 && height > 0) {
        image = new Image();
        if (!image->initWithRawData(rgba, width, height)) {
            image->release();
            image = nullptr;
        }
    }
    std::free(rgba);
    maker->browserDone(ticket, generation, image);
}
}
#endif

PhotoThumbnails::PhotoThumbnails(std::shared_ptr<PhotoLibrary> library, int threads)
    : m_library(std::move(library)), m_owner(std::this_thread::get_id()) {
#ifdef __EMSCRIPTEN__
    (void)threads;
    m_id = registerMaker(this);
#else
    if (threads < 0) threads = std::thread::hardware_concurrency() > 1 ? 2 : 1;
    threads = std::max(threads, 1);
    // The decoder's own worker and this object's take the decodes in turn;
    // the decoder keeps the pixels decoded at once within its budget.
    m_decoder = std::make_unique<eng::PictureDecoder>(1);
    for (int i = 0; i < threads; ++i) m_workers.emplace_back([this] { work(); });
#endif
}

PhotoThumbnails::~PhotoThumbnails() {
#ifdef __EMSCRIPTEN__
    forgetMaker(m_id);
#endif
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) t.join();
    m_decoder.reset();
    for (Picture& p : m_done)
        if (p.image) p.image->release();
}

void PhotoThumbnails::request(int ticket, const std::string& name, int maxWidth, int maxHeight) {
    if (!m_library || maxWidth <= 0 || maxHeight <= 0) {
        finished(ticket, m_generation, nullptr);
        return;
    }
#ifdef __EMSCRIPTEN__
    // The header gives the photo's size (no pixel is decoded here), so the
    // browser decodes straight to the fitted size; a file whose header is
    // bad or too large is not handed on.
    std::vector<uint8_t> bytes;
    int w = 0, h = 0;
    bool alpha = false;
    const std::string path = m_library->filePath(name);
    if (path.empty() || !m_library->read(name, bytes) ||
        !Image::readHeader(bytes.data(), bytes.size(), Image::kDefaultMaxSide, w, h, alpha)) {
        finished(ticket, m_generation, nullptr);
        return;
    }
    const float scale = std::min({1.f, float(maxWidth) / float(w), float(maxHeight) / float(h)});
    const int fw = std::max(1, int(std::lround(w * scale))), fh = std::max(1, int(std::lround(h * scale)));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_outstanding;
    }
    decodeInBrowser(m_id, ticket, m_generation, path.c_str(), fw, fh);
#else
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({ticket, m_generation, name, maxWidth, maxHeight});
        ++m_outstanding;
    }
    m_wake.notify_one();
#endif
}

void PhotoThumbnails::cancelAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    m_queue.clear();
    m_outstanding = 0;
    for (Picture& p : m_done)
        if (p.image) p.image->release();
    m_done.clear();
}

std::vector<PhotoThumbnails::Picture> PhotoThumbnails::collect() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Picture> out;
    out.swap(m_done);
    return out;
}

int PhotoThumbnails::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outstanding + int(m_done.size());
}

void PhotoThumbnails::browserDone(int ticket, unsigned generation, Image* image) {
    finished(ticket, generation, image);
}

void PhotoThumbnails::finished(int ticket, unsigned generation, Image* image) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (generation != m_generation || m_stopping) {
        if (image) image->release();
        return;
    }
    if (m_outstanding > 0) --m_outstanding;
    m_done.push_back({ticket, image});
}

void PhotoThumbnails::work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        Image* image = make(job);
        finished(job.ticket, job.generation, image);
        lock.lock();
    }
}

Image* PhotoThumbnails::make(const Job& job) {
    std::vector<uint8_t> bytes;
    if (!m_library->read(job.name, bytes)) return nullptr;
    if (std::this_thread::get_id() == m_owner) ++m_ownerDecodes;
    // Decoded within the engine's picture bounds (the largest side, the
    // pixels in flight); the lines a damaged photo would log stay with the
    // job (the page shows it as an empty frame).
    std::shared_ptr<eng::PictureJob> decode = m_decoder->decode(std::move(bytes), Image::kDefaultMaxSide);
    m_decoder->finish(*decode);
    return decode->image ? fit(*decode->image, job.maxWidth, job.maxHeight) : nullptr;
}

Image* PhotoThumbnails::fit(const Image& picture, int maxWidth, int maxHeight) {
    const int w = picture.getWidth(), h = picture.getHeight();
    if (w <= 0 || h <= 0 || maxWidth <= 0 || maxHeight <= 0) return nullptr;
    const double scale = std::min({1.0, double(maxWidth) / w, double(maxHeight) / h});
    const int fw = std::max(1, int(std::lround(w * scale))), fh = std::max(1, int(std::lround(h * scale)));
    std::vector<uint8_t> out(size_t(fw) * size_t(fh) * 4);
    const uint8_t* src = picture.getData();
    // Each new pixel is the mean of the whole source pixels its area covers.
    for (int y = 0; y < fh; ++y) {
        const int y0 = int(int64_t(y) * h / fh), y1 = std::max(y0 + 1, int(int64_t(y + 1) * h / fh));
        for (int x = 0; x < fw; ++x) {
            const int x0 = int(int64_t(x) * w / fw), x1 = std::max(x0 + 1, int(int64_t(x + 1) * w / fw));
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* row = src + (size_t(sy) * size_t(w) + size_t(x0)) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            uint8_t* d = out.data() + (size_t(y) * size_t(fw) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c) d[c] = uint8_t((sum[c] + n / 2) / n);
        }
    }
    Image* fitted = new Image();
    if (!fitted->initWithRawData(out.data(), fw, fh)) {
        fitted->release();
        return nullptr;
    }
    return fitted;
}
