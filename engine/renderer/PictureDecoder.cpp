// Worker threads decoding pictures for the texture cache.
#include "engine/renderer/PictureDecoder.h"

#include <algorithm>

#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

PictureJob::~PictureJob() { ENG_SAFE_RELEASE(image); }

PictureDecoder::PictureDecoder(int threads) {
#ifdef __EMSCRIPTEN__
    if (threads < 0) threads = 0;
#else
    if (threads < 0) threads = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4);
#endif
    for (int i = 0; i < threads; ++i) m_workers.emplace_back([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) t.join();
}

std::shared_ptr<PictureJob> PictureDecoder::decode(std::vector<uint8_t> bytes, int maxSide) {
    auto job = std::make_shared<PictureJob>();
    job->bytes = std::move(bytes);
    job->maxSide = maxSide;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(job);
    }
    m_wake.notify_one();
    return job;
}

bool PictureDecoder::isDone(const PictureJob& job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return job.state == PictureJob::State::kDone;
}

void PictureDecoder::finish(PictureJob& job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (job.state == PictureJob::State::kQueued) {
        // Taken here; a worker reaching it in the queue passes it by.
        job.state = PictureJob::State::kRunning;
        lock.unlock();
        run(job);
        lock.lock();
        job.state = PictureJob::State::kDone;
        m_done.notify_all();
        return;
    }
    m_done.wait(lock, [&job] { return job.state == PictureJob::State::kDone; });
}

void PictureDecoder::run(PictureJob& job) {
    Image::keepDecodeLinesOnThisThread(&job.failure);
    Image* image = new Image();
    if (image->initWithImageData(job.bytes.data(), job.bytes.size(), job.maxSide)) {
        Texture2D::preparePixels(image, job.opaque, job.alphaBounds);
        job.image = image;
    } else {
        image->release();
    }
    Image::keepDecodeLinesOnThisThread(nullptr);
    std::vector<uint8_t>().swap(job.bytes);
}

void PictureDecoder::work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        std::shared_ptr<PictureJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        if (job->state != PictureJob::State::kQueued) continue;  // finished on the GL thread already
        job->state = PictureJob::State::kRunning;
        lock.unlock();
        run(*job);
        lock.lock();
        job->state = PictureJob::State::kDone;
        m_done.notify_all();
    }
}

}  // namespace eng
