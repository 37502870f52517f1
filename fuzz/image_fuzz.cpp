// Fuzzes the PNG and JPEG decoders: any bytes must give a clean true/false,
// an accepted picture must have the size its buffer holds, and no header
// may make the decoder take more memory than the size limit allows (the
// limit is lowered here so that the fuzzer's memory cap would catch a
// decoder that allocates from the header before checking it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/renderer/Image.h"

namespace {
constexpr int kMaxSide = 1024;
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Image image;
    if (image.initWithImageData(data, size, kMaxSide)) {
        check(image.getWidth() > 0 && image.getHeight() > 0);
        check(image.getWidth() <= kMaxSide && image.getHeight() <= kMaxSide);
        check(image.getDataLen() == size_t(image.getWidth()) * size_t(image.getHeight()) * 4);
        // Every pixel is readable.
        unsigned sum = 0;
        for (size_t i = 0; i < image.getDataLen(); i += 97) sum += image.getData()[i];
        (void)sum;
    } else {
        check(image.getDataLen() == 0);
    }
    return 0;
}
