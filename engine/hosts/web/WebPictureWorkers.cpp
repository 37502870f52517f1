// The browser's picture workers: the page-side pool of decoder workers and
// the answers handed back to the picture decoder.
#include "engine/hosts/web/detail/WebPictureWorkers.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/PictureDecoder.h"

namespace eng {
namespace web {

namespace {
WebPictureWorkers* s_answersTo = nullptr;
}

// The pool, made at the first post: up to three workers (one fewer than the
// cores, at least one) of the decoder script the page names
// (Module.salonDecoderUrl), each given the next job as it answers the last.
// Module.salonOnPictureWorkers is called when the first worker is ready
// (or the pool failed). A worker that fails to start or dies fails the pool: its jobs are
// answered as not taken and later posts are refused, so the pictures
// decode here. Returns 0 when the job was not taken.
EM_JS(int, postPicture, (unsigned id, const uint8_t* bytes, int length, int maxSide), {
    var pool = Module.salonPictureWorkers;
    if (!pool) {
        if (typeof Worker !== 'function' || !Module.salonDecoderUrl) return 0;
        pool = Module.salonPictureWorkers = { queue: [], idle: [], failed: false, busy: {} };
        var count = Math.max(1, Math.min(3, (navigator.hardwareConcurrency || 2) - 1));
        var give = function(worker) {
            var job = pool.queue.shift();
            if (!job) { pool.idle.push(worker); return; }
            pool.busy[job.id] = worker;
            worker.postMessage(job, [job.bytes]);
        };
        var fail = function(why) {
            if (pool.failed) return;
            pool.failed = true;
            console.log('web: picture workers failed: ' + why);
            if (typeof Module.salonOnPictureWorkers === 'function') Module.salonOnPictureWorkers();
            var lost = pool.queue.map(function(j) { return j.id; }).concat(Object.keys(pool.busy).map(Number));
            pool.queue = [];
            pool.busy = {};
            lost.forEach(function(i) { Module._salon_web_picture_refused(i); });
        };
        for (var k = 0; k < count; ++k) {
            (function(worker) {
                worker.onmessage = function(e) {
                    var a = e.data;
                    if (a.ready) {
                        // The script is in: the page may hand it to its offline copy.
                        if (typeof Module.salonOnPictureWorkers === 'function') Module.salonOnPictureWorkers();
                        return;
                    }
                    if (pool.failed) return;
                    delete pool.busy[a.id];
                    var px = 0, failure = 0;
                    if (a.pixels) {
                        var n = a.pixels.byteLength;
                        px = _malloc(n);
                        if (px) HEAPU8.set(new Uint8Array(a.pixels), px);
                    }
                    if (a.failure) {
                        var size = lengthBytesUTF8(a.failure) + 1;
                        failure = _malloc(size);
                        if (failure) stringToUTF8(a.failure, failure, size);
                    }
                    Module._salon_web_picture_decoded(a.id, px, a.width | 0, a.height | 0, a.flags | 0,
                                                      a.bounds[0], a.bounds[1], a.bounds[2], a.bounds[3], failure);
                    if (px) _free(px);
                    if (failure) _free(failure);
                    give(worker);
                };
                worker.onerror = function(e) { e.preventDefault(); fail(e.message || 'error'); };
                give(worker);
            })(new Worker(Module.salonDecoderUrl));
        }
    }
    if (pool.failed) return 0;
    var job = { id: id, bytes: HEAPU8.slice(bytes, bytes + length).buffer, maxSide: maxSide };
    var worker = pool.idle.shift();
    if (worker) {
        pool.busy[id] = worker;
        worker.postMessage(job, [job.bytes]);
    } else {
        pool.queue.push(job);
    }
    return 1;
});

void WebPictureWorkers::setDecoder(PictureDecoder* decoder) {
    m_pDecoder = decoder;
    s_answersTo = this;
}

bool WebPictureWorkers::post(unsigned id, const std::vector<uint8_t>& bytes, int maxSide) {
    return postPicture(id, bytes.data(), int(bytes.size()), maxSide) != 0;
}

}  // namespace web
}  // namespace eng

extern "C" {

// A worker's answer: the prepared pixels (null when the decode failed),
// their size, bit 0 of flags alpha, bit 1 premultiplied, bit 2 opaque, the
// alpha bounds, and the lines the decode would have logged (newline-separated).
EMSCRIPTEN_KEEPALIVE void salon_web_picture_decoded(unsigned id, const uint8_t* pixels, int width, int height,
                                                   int flags, float bx, float by, float bw, float bh,
                                                   const char* failure) {
    using namespace eng;
    PictureDecoder* decoder = web::s_answersTo ? web::s_answersTo->getDecoder() : nullptr;
    if (!decoder) return;
    Image* image = nullptr;
    if (pixels && width > 0 && height > 0) {
        image = new Image();
        if (!image->initWithRawData(pixels, width, height, (flags & 1) != 0, (flags & 2) != 0)) {
            image->release();
            image = nullptr;
        }
    }
    std::vector<std::string> lines;
    for (const char* p = failure; p && *p;) {
        const char* end = p;
        while (*end && *end != '\n') ++end;
        lines.emplace_back(p, end);
        p = *end ? end + 1 : end;
    }
    decoder->deliver(id, image, (flags & 4) != 0, Rect(bx, by, bw, bh), std::move(lines));
}

// A job the workers will not answer: it stays to be decoded here.
EMSCRIPTEN_KEEPALIVE void salon_web_picture_refused(unsigned id) {
    using namespace eng;
    PictureDecoder* decoder = web::s_answersTo ? web::s_answersTo->getDecoder() : nullptr;
    if (decoder) decoder->forget(id);
}

}  // extern "C"
