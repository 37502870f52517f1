// Decoders outside the program's own threads (a browser's workers, where
// the program has no threads of its own). A PictureDecoder given one posts
// each job to it; the answer comes back later, on the thread that posted,
// through PictureDecoder::deliver. A job that is needed before its answer
// arrives is decoded on the spot and the late answer is dropped.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class PictureWorkers {
public:
    virtual ~PictureWorkers() = default;
    // Hands over a copy of the file's bytes under id. False when the
    // workers cannot take it (they failed to start): the job then waits to
    // be decoded here.
    virtual bool post(unsigned id, const std::vector<uint8_t>& bytes, int maxSide) = 0;
};

}  // namespace eng
