// In-memory RGBA8 picture, row 0 = top: straight alpha, except a PNG the
// content generator marked as premultiplied (isPremultiplied()), whose
// colours stay multiplied by alpha as stored, ready for upload.
// Decodes PNG and JPEG, writes PNG and JPEG (JPEG drops alpha).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Image : public Ref {
public:
    Image() = default;
    // The widest and tallest picture decoded unless a caller asks for less
    // (texture uploads pass the GL limit). A larger size in a header is
    // refused, with a log line, before any pixel memory is taken.
    static constexpr int kDefaultMaxSide = 8192;
    // JPEG decoding may use this much memory of its own besides the pixels
    // (a progressive picture keeps all its coefficients until the end):
    // progressive pictures of about 20 million pixels, baseline ones of any
    // size up to the side limit.
    static constexpr long kJpegWorkingBytes = 64L << 20;

    // Loads through FileUtils (search paths apply). Logs the path and returns
    // false when the file is missing, damaged (a truncated JPEG too) or
    // larger than maxSide.
    //
    // What a decode allocates follows the data rather than the header: a PNG
    // whose header declares more pixels than its compressed data could ever
    // inflate to is refused from the header, and the pixel rows are memory
    // the system backs only as they are written, so a file whose data ends
    // early costs the rows it had.
    bool initWithImageFile(const std::string& path, int maxSide = kDefaultMaxSide);
    bool initWithImageData(const uint8_t* data, size_t length, int maxSide = kDefaultMaxSide);
    // Only the header: the size and whether the picture has alpha (as
    // hasAlpha() would say after a decode), refused as initWithImageData
    // refuses a bad or oversized header. Cheap: no pixel is decoded.
    static bool readHeader(const uint8_t* data, size_t length, int maxSide, int& width, int& height, bool& alpha);
    // On the calling thread, the lines a failing decode would log are added
    // to `into` instead (null: logged again). Worker threads decode with it
    // set; the GL thread logs what they kept.
    static void keepDecodeLinesOnThisThread(std::vector<std::string>* into);
    // Copies width*height*4 bytes, row 0 = top.
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // The same, for pixels a decode elsewhere produced: whether they had
    // alpha and are multiplied by it already, as that decode said.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool alpha, bool premultiplied);

    const uint8_t* getData() const { return m_pixels.data(); }
    uint8_t* getMutableData() { return m_pixels.data(); }
    size_t getDataLen() const { return m_pixels.size(); }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    // True when the source had an alpha channel (PNG with alpha); JPEGs are opaque.
    bool hasAlpha() const { return m_hasAlpha; }
    // The colours are multiplied by alpha already: a PNG with alpha whose
    // text chunk "salon-alpha" (before the picture data) says "premultiplied".
    bool isPremultiplied() const { return m_premultiplied; }
    std::string getFilePath() const { return m_filePath; }

    // Writes by extension: ".png" keeps alpha, ".jpg"/".jpeg" drops it.
    // Writes straight to the path; callers that need atomicity write to a
    // temporary name and rename.
    bool saveToFile(const std::string& path, int jpegQuality = 90) const;
    bool saveToPng(const std::string& path) const;
    bool saveToJpeg(const std::string& path, int quality = 90) const;
    // The whole JPEG file in memory (no alpha), for writers that place the
    // bytes themselves.
    bool encodeJpeg(std::vector<uint8_t>& out, int quality = 90) const;

private:
    // Leaves new bytes as they come, so that growing the pixels to their
    // full size touches no page until a row is written into it.
    template <typename T>
    struct UninitialisedAllocator : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = UninitialisedAllocator<U>;
        };
        UninitialisedAllocator() = default;
        template <typename U>
        UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
        template <typename U>
        void construct(U* p) noexcept(std::is_nothrow_default_constructible<U>::value) {
            ::new (static_cast<void*>(p)) U;
        }
        template <typename U, typename... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };

public:
    using Pixels = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

private:
    Pixels m_pixels;
    int m_width = 0, m_height = 0;
    bool m_hasAlpha = false;
    bool m_premultiplied = false;
    std::string m_filePath;
};

}  // namespace eng
