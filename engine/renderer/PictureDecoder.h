// A small pool of worker threads that decode pictures (PNG, JPEG) from bytes
// already read, and premultiply and measure them, off the GL thread. The GL
// thread uploads the results; nothing here touches GL or the log.
//
// The pixels being decoded at once, on the workers and on the thread that
// finishes a job itself, stay within a budget: a decode waits, in the order
// the decodes asked, until its picture's declared size fits beside those
// under way. A picture larger than the whole budget is decoded alone.
//
// Given outside workers (PictureWorkers), every job is posted to them as
// well, and their answer (deliver) completes it unless it was finished
// here first.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {

class Image;
class PictureWorkers;

// One picture's decode. Fields below the state are written by whoever runs
// the job and read by others only once it is done.
struct PictureJob {
    ~PictureJob();
    std::vector<uint8_t> bytes;  // the file; freed once decoded
    int maxSide = 0;
    enum class State { kQueued, kRunning, kDone } state = State::kQueued;
    Image* image = nullptr;  // decoded and prepared, or null when it failed
    bool opaque = false;
    Rect alphaBounds;
    std::vector<std::string> failure;  // what the decode would have logged
};

class PictureDecoder {
public:
    // threads < 0: one fewer than the machine's cores, from 1 to 4 (none in
    // a browser build, which has no threads). With none, every job runs on
    // the thread that finishes it.
    // Four pictures of four million pixels (64 MB of RGBA) at once; the
    // pack's largest picture has 1.5 million.
    static constexpr long long kDefaultPixelBudget = 16LL << 20;

    explicit PictureDecoder(int threads = -1, long long pixelBudget = kDefaultPixelBudget,
                            PictureWorkers* outside = nullptr);
    ~PictureDecoder();  // waits for the job running on each worker, drops the queue
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    std::shared_ptr<PictureJob> decode(std::vector<uint8_t> bytes, int maxSide);
    // Whether the job is done (never waits).
    bool isDone(const PictureJob& job);
    // Done on return: a job no worker has taken yet runs on the calling
    // thread, one that a worker runs is waited for.
    void finish(PictureJob& job);
    int getThreadCount() const { return int(m_workers.size()); }
    // The most pixels that were ever being decoded at once.
    long long getPeakPixelsInFlight();

    // The outside workers' answer to job id: the prepared picture (taken
    // over; null when the decode failed, with the lines it would have
    // logged). An answer to a job already done, or unknown, is dropped.
    void deliver(unsigned id, Image* image, bool opaque, const Rect& alphaBounds, std::vector<std::string> failure);
    // The outside workers will not answer job id: it waits to be finished here.
    void forget(unsigned id);
    // Jobs posted to the outside workers and neither answered nor finished here.
    size_t getPostedCount();

private:
    void run(PictureJob& job);
    void work();
    // Waits for room for pixels in the budget (lock held on entry and exit).
    void reserve(std::unique_lock<std::mutex>& lock, long long pixels);
    void release(long long pixels);

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<std::shared_ptr<PictureJob>> m_queue;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
    std::condition_variable m_room;
    const long long m_pixelBudget;
    long long m_inFlight = 0, m_peakInFlight = 0;
    // Reservations are granted in the order they are asked for, so that a
    // large picture is not passed by small ones for ever.
    unsigned long long m_nextTicket = 0, m_serving = 0;
    PictureWorkers* m_pOutside = nullptr;
    unsigned m_nextPostId = 1;
    std::map<unsigned, std::shared_ptr<PictureJob>> m_posted;
};

}  // namespace eng
