// The browser's picture workers: Web Workers running the program's own
// decoders (compiled on their own as the page's decoder script), so that
// pictures decode beside the page's main thread, which the program has no
// other way to leave. Answers arrive as page events and go to the decoder
// the workers were made for.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/renderer/PictureWorkers.h"

namespace eng {

class PictureDecoder;

namespace web {

class WebPictureWorkers : public PictureWorkers {
public:
    // The decoder that receives the answers (it outlives the workers' use).
    // Answers go to one decoder, the last one set.
    void setDecoder(PictureDecoder* decoder);
    PictureDecoder* getDecoder() const { return m_pDecoder; }
    bool post(unsigned id, const std::vector<uint8_t>& bytes, int maxSide) override;

private:
    PictureDecoder* m_pDecoder = nullptr;
};

}  // namespace web
}  // namespace eng
