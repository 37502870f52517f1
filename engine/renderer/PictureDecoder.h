// A small pool of worker threads that decode pictures (PNG, JPEG) from bytes
// already read, and premultiply and measure them, off the GL thread. The GL
// thread uploads the results; nothing here touches GL or the log.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {

class Image;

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
    explicit PictureDecoder(int threads = -1);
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

private:
    static void run(PictureJob& job);
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<std::shared_ptr<PictureJob>> m_queue;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
};

}  // namespace eng
