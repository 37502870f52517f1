// Worker threads decoding pictures for the texture cache.
#include "engine/renderer/PictureDecoder.h"

#include <algorithm>

#include "engine/renderer/Image.h"
#include "engine/renderer/PictureWorkers.h"
#include "engine/renderer/Texture2D.h"

namespace eng {

PictureJob::~PictureJob() { ENG_SAFE_RELEASE(image); }

PictureDecoder::PictureDecoder(int threads, long long pixelBudget, PictureWorkers* outside)
    : m_pixelBudget(std::max(1LL, pixelBudget)), m_pOutside(outside) {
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
        m_posted.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) t.join();
}

std::shared_ptr<PictureJob> PictureDecoder::decode(std::vector<uint8_t> bytes, int maxSide) {
    auto job = std::make_shared<PictureJob>();
    job->bytes = std::move(bytes);
    job->maxSide = maxSide;
    if (m_pOutside) {
        // The bytes stay here too, for a finish before the answer.
        const unsigned id = m_nextPostId++;
        if (m_pOutside->post(id, job->bytes, maxSide)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_posted.emplace(id, job);
        }
    }
    // Without threads of its own the job waits for its finish, unqueued
    // (a queue nobody takes from would keep every picture it decoded).
    if (m_workers.empty()) return job;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(job);
    }
    m_wake.notify_one();
    return job;
}

void PictureDecoder::deliver(unsigned id, Image* image, bool opaque, const Rect& alphaBounds,
                             std::vector<std::string> failure) {
    std::unique_lock<std::mutex> lock(m_mutex);
    auto it = m_posted.find(id);
    std::shared_ptr<PictureJob> job;
    if (it != m_posted.end()) {
        job = std::move(it->second);
        m_posted.erase(it);
    }
    if (!job || job->state != PictureJob::State::kQueued) {
        lock.unlock();
        ENG_SAFE_RELEASE(image);
        return;
    }
    // Done as if run here; a worker reaching it in the queue passes it by.
    job->image = image;
    job->opaque = opaque;
    job->alphaBounds = alphaBounds;
    job->failure = std::move(failure);
    std::vector<uint8_t>().swap(job->bytes);
    job->state = PictureJob::State::kDone;
    m_done.notify_all();
}

void PictureDecoder::forget(unsigned id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted.erase(id);
}

size_t PictureDecoder::getPostedCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_posted.begin(); it != m_posted.end();)
        it = it->second->state == PictureJob::State::kQueued ? std::next(it) : m_posted.erase(it);
    return m_posted.size();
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

void PictureDecoder::reserve(std::unique_lock<std::mutex>& lock, long long pixels) {
    const unsigned long long ticket = m_nextTicket++;
    m_room.wait(lock, [&] {
        return ticket == m_serving && (m_inFlight == 0 || m_inFlight + pixels <= m_pixelBudget);
    });
    ++m_serving;
    m_inFlight += pixels;
    m_peakInFlight = std::max(m_peakInFlight, m_inFlight);
    m_room.notify_all();  // the next in line may fit as well
}

void PictureDecoder::release(long long pixels) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_inFlight -= pixels;
    }
    m_room.notify_all();
}

long long PictureDecoder::getPeakPixelsInFlight() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peakInFlight;
}

void PictureDecoder::run(PictureJob& job) {
    // The header is cheap and says how much the decode will hold; one that
    // cannot be read makes the decode fail at once, holding nothing.
    int width = 0, height = 0;
    bool alpha = false;
    long long pixels = 0;
    Image::keepDecodeLinesOnThisThread(&job.failure);
    if (Image::readHeader(job.bytes.data(), job.bytes.size(), job.maxSide, width, height, alpha))
        pixels = static_cast<long long>(width) * height;
    job.failure.clear();  // the decode below says the same again
    if (pixels > 0) {
        std::unique_lock<std::mutex> lock(m_mutex);
        reserve(lock, pixels);
    }
    Image* image = new Image();
    if (image->initWithImageData(job.bytes.data(), job.bytes.size(), job.maxSide)) {
        Texture2D::preparePixels(image, job.opaque, job.alphaBounds);
        job.image = image;
    } else {
        image->release();
    }
    Image::keepDecodeLinesOnThisThread(nullptr);
    std::vector<uint8_t>().swap(job.bytes);
    if (pixels > 0) release(pixels);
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
