// Makes the pictures the album page shows (small thumbnails, and one photo
// large) from the photos of a PhotoLibrary, off the frame thread: worker
// threads read and shrink each photo, decoding it through the engine's
// picture decoder (within its budget of pixels decoded at once); on the
// browser, which has no threads here, the browser's own image decoder does
// it. The frame thread
// only collects finished pictures (small, ready to upload) and never waits.
//
// A photo that cannot be read or decoded comes back as a null picture, so
// the page can show its frame empty.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PhotoLibrary.h"

namespace eng {
class Image;
class PictureDecoder;
}

class PhotoThumbnails {
public:
    struct Picture {
        int ticket = 0;
        eng::Image* image = nullptr;  // owned by the collector (release it); null when unreadable
    };

    // threads < 0: two workers (one on a single-core machine). On the
    // browser the count is ignored.
    explicit PhotoThumbnails(std::shared_ptr<PhotoLibrary> library, int threads = -1);
    // Waits for the photo each worker is on; what it made is dropped.
    ~PhotoThumbnails();
    PhotoThumbnails(const PhotoThumbnails&) = delete;
    PhotoThumbnails& operator=(const PhotoThumbnails&) = delete;

    // Asks for the photo fitted into maxWidth x maxHeight pixels (never
    // enlarged); it comes back from collect() under the ticket.
    void request(int ticket, const std::string& name, int maxWidth, int maxHeight);
    // Forgets every request made so far: nothing of them is collected.
    void cancelAll();
    // The pictures finished since the last call; never waits.
    std::vector<Picture> collect();
    // Requests neither collected nor cancelled.
    int pending() const;

    // How many photos were decoded on the thread that made this object
    // (the frame thread): none, by design.
    int decodesOnOwnerThread() const { return m_ownerDecodes.load(); }
    int getThreadCount() const { return int(m_workers.size()); }

    // Shrinks a picture to fit maxWidth x maxHeight by averaging the pixels
    // each new one covers (a copy when it fits already). Any thread.
    static eng::Image* fit(const eng::Image& picture, int maxWidth, int maxHeight);

    // The browser's decoder hands its result back here.
    void browserDone(int ticket, unsigned generation, eng::Image* image);

private:
    struct Job {
        int ticket;
        unsigned generation;
        std::string name;
        int maxWidth, maxHeight;
    };
    void work();
    eng::Image* make(const Job& job);
    void finished(int ticket, unsigned generation, eng::Image* image);

    std::shared_ptr<PhotoLibrary> m_library;
    std::unique_ptr<eng::PictureDecoder> m_decoder;
    std::thread::id m_owner;
    std::atomic<int> m_ownerDecodes{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::vector<Picture> m_done;
    unsigned m_generation = 1;
    // Requests of the current generation not finished yet.
    int m_outstanding = 0;
    bool m_stopping = false;
    int m_id = 0;
    std::vector<std::thread> m_workers;
};
