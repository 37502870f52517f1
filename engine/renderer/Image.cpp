// Decoding and encoding of PNG (libpng) and JPEG (libjpeg) pictures.
#include "engine/renderer/Image.h"

#include <png.h>
#include <stdio.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <setjmp.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

namespace {

// Where a decode's complaints go: the log, or on a worker thread a list the
// GL thread logs later (the log belongs to the GL thread).
thread_local std::vector<std::string>* t_decodeLines = nullptr;

void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void report(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (t_decodeLines) t_decodeLines->push_back(line);
    else log("%s", line);
}

bool isPng(const uint8_t* d, size_t n) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::memcmp(d, sig, 8) == 0;
}

// The content generator stores pictures with alpha premultiplied, saying so
// in a text chunk before the picture data: "salon-alpha" = "premultiplied".
bool pngMarkedPremultiplied(const uint8_t* d, size_t n) {
    static const char kMark[] = "salon-alpha\0premultiplied";
    const size_t markLength = sizeof kMark - 1;
    size_t at = 8;  // after the signature
    while (at + 8 <= n) {
        const size_t length = (size_t(d[at]) << 24) | (size_t(d[at + 1]) << 16) | (size_t(d[at + 2]) << 8) | d[at + 3];
        const uint8_t* type = d + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) return false;
        if (length > n - at - 8) return false;  // runs past the data
        if (std::memcmp(type, "tEXt", 4) == 0 && length == markLength &&
            std::memcmp(d + at + 8, kMark, markLength) == 0)
            return true;
        at += 12 + length;  // length, type, data, CRC
    }
    return false;
}

// Reads a PNG's header from memory into img; logs and returns false when it
// is not a PNG libpng can read.
bool beginPng(png_image& img, const uint8_t* data, size_t length) {
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&img, data, length)) return true;
    report("Image: PNG header: %s", img.message);
    return false;
}

// Deflate cannot inflate a byte into more than 1032 (a run of matches of
// 258 bytes, two bits each); the slack covers the stream's own framing.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kInflateSlack = 1024;

// Whether the picture data of a PNG whose header libpng has accepted could
// inflate to the rows its header declares. A file that declares far more
// pixels than it can hold is refused before its rows are allocated.
bool pngDataCanHold(const uint8_t* d, size_t n, uint32_t width, uint32_t height) {
    // IHDR is the first chunk (libpng checked): bit depth and colour type.
    if (n < 33) return false;
    const unsigned depth = d[24], colourType = d[25];
    const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    uint64_t data = 0;
    size_t at = 8;
    while (at + 8 <= n) {
        const uint64_t length = (uint64_t(d[at]) << 24) | (uint64_t(d[at + 1]) << 16) | (uint64_t(d[at + 2]) << 8) | d[at + 3];
        const uint8_t* type = d + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0) break;
        const uint64_t room = n - at - 8;
        if (std::memcmp(type, "IDAT", 4) == 0) data += std::min(length, room);
        if (length >= room) break;
        at += 12 + size_t(length);
    }
    // Every row is at least its pixels' bytes once inflated (its filter byte,
    // and an interlaced picture's extra rows, come on top).
    const uint64_t rowBytes = uint64_t(width) * channels * depth / 8;
    return uint64_t(height) * rowBytes <= data * kMaxInflateRatio + kInflateSlack;
}

bool implausiblePng(const png_image& img, const uint8_t* d, size_t n) {
    if (pngDataCanHold(d, n, img.width, img.height)) return false;
    report("Image: PNG of %ux%u refused: its %zu bytes cannot hold that many pixels", img.width, img.height, n);
    return true;
}

bool pngHasAlpha(const png_image& img) { return (img.format & PNG_FORMAT_FLAG_ALPHA) != 0 || img.colormap_entries > 0; }

bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff; }

// libjpeg reports fatal errors through a callback that must not return; we
// jump back to the caller instead of letting it exit the process.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // The first warning about the data (premature end, bad markers):
    // libjpeg carries on with grey filler, so it counts as damage here.
    bool damaged;
    char warning[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr cinfo) {
    JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

void jpegSilence(j_common_ptr, int) {}

// Level -1 is a warning about the data; higher levels are trace output.
void jpegNoteWarning(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
    if (!err->damaged) (*cinfo->err->format_message)(cinfo, err->warning);
    err->damaged = true;
}

bool tooLarge(const char* kind, unsigned width, unsigned height, int maxSide) {
    if (width <= unsigned(maxSide) && height <= unsigned(maxSide)) return false;
    report("Image: %s of %ux%u refused: larger than %d pixels a side", kind, width, height, maxSide);
    return true;
}

// The buffers live in the caller's frame: nothing with a destructor is
// created between setjmp and a possible longjmp here. Without rgba only the
// header is read: the size, refused as a decode refuses it. Rows are decoded
// one at a time into row and widened into rgba; the decode stops at the
// first sign of damage (data that ends early, broken markers) instead of
// filling the rest of a picture that will be refused anyway.
bool decodeJpeg(const uint8_t* data, size_t length, int maxSide, Image::Pixels* rgba, std::vector<uint8_t>* row, int& w,
                int& h) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegNoteWarning;
    err.damaged = false;
    if (setjmp(err.jump)) {
        report("Image: JPEG data: %s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Beyond this the library refuses to size its buffers (it keeps no
    // temporary files), instead of taking what a header asks for.
    cinfo.mem->max_memory_to_use = Image::kJpegWorkingBytes;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);
    // Before jpeg_start_decompress, which sizes its own buffers from these.
    if (tooLarge("JPEG", cinfo.image_width, cinfo.image_height, maxSide)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!rgba) {
        w = int(cinfo.image_width);
        h = int(cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    w = int(cinfo.output_width);
    h = int(cinfo.output_height);
    rgba->resize(size_t(w) * h * 4);
    row->resize(size_t(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height && !err.damaged) {
        uint8_t* dst = rgba->data() + size_t(cinfo.output_scanline) * w * 4;
        JSAMPROW src = row->data();
        if (jpeg_read_scanlines(&cinfo, &src, 1) != 1) break;
        for (int x = 0; x < w; ++x) {
            dst[x * 4 + 0] = src[x * 3 + 0];
            dst[x * 4 + 1] = src[x * 3 + 1];
            dst[x * 4 + 2] = src[x * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    const bool whole = cinfo.output_scanline == cinfo.output_height && !err.damaged;
    if (whole) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (err.damaged) {
        report("Image: JPEG data damaged: %s", err.warning);
        return false;
    }
    if (!whole) {
        report("Image: JPEG data: %d of %d rows decoded", int(cinfo.output_scanline), h);
        return false;
    }
    return true;
}

// Into file, or (file null) into a buffer of libjpeg's that *mem receives
// and the caller frees, also after a failure.
bool compressJpeg(FILE* file, unsigned char** mem, unsigned long* memSize, const uint8_t* rgba, int width, int height,
                  int quality, std::vector<uint8_t>& row) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    row.resize(size_t(width) * 3);
    if (setjmp(err.jump)) {
        log("Image: JPEG write: %s", err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    if (file) jpeg_stdio_dest(&cinfo, file);
    else jpeg_mem_dest(&cinfo, mem, memSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = rgba + size_t(cinfo.next_scanline) * width * 4;
        // JPEG has no alpha: the colour channels are written as they are.
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = src[x * 4 + 0];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

std::string lowerExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

}  // namespace

bool Image::initWithImageFile(const std::string& path, int maxSide) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: picture not found: %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(full);
    if (data.empty()) {
        log("Image: cannot read picture: %s", full.c_str());
        return false;
    }
    if (!initWithImageData(data.data(), data.size(), maxSide)) {
        log("Image: cannot decode picture: %s", full.c_str());
        return false;
    }
    m_filePath = full;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length, int maxSide) {
    if (!data || length == 0) return false;
    if (isPng(data, length)) {
        png_image img;
        if (!beginPng(img, data, length)) return false;
        if (tooLarge("PNG", img.width, img.height, maxSide) || implausiblePng(img, data, length)) {
            png_image_free(&img);
            return false;
        }
        const bool alpha = pngHasAlpha(img);
        img.format = PNG_FORMAT_RGBA;
        // Rows are written top to bottom: the pages behind the rows not yet
        // decoded are never touched.
        Pixels pixels(PNG_IMAGE_SIZE(img));
        if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
            report("Image: PNG data: %s", img.message);
            png_image_free(&img);
            return false;
        }
        m_pixels.swap(pixels);
        m_width = int(img.width);
        m_height = int(img.height);
        m_hasAlpha = alpha;
        m_premultiplied = alpha && pngMarkedPremultiplied(data, length);
        return true;
    }
    if (isJpeg(data, length)) {
        Pixels pixels;
        std::vector<uint8_t> row;
        int w = 0, h = 0;
        if (!decodeJpeg(data, length, maxSide, &pixels, &row, w, h)) return false;
        m_pixels.swap(pixels);
        m_width = w;
        m_height = h;
        m_hasAlpha = false;
        m_premultiplied = false;
        return true;
    }
    report("Image: unknown picture format (%zu bytes)", length);
    return false;
}

void Image::keepDecodeLinesOnThisThread(std::vector<std::string>* into) { t_decodeLines = into; }

bool Image::readHeader(const uint8_t* data, size_t length, int maxSide, int& width, int& height, bool& alpha) {
    if (!data || length == 0) return false;
    if (isPng(data, length)) {
        png_image img;
        if (!beginPng(img, data, length)) return false;
        const bool refused = tooLarge("PNG", img.width, img.height, maxSide) || implausiblePng(img, data, length);
        width = int(img.width);
        height = int(img.height);
        alpha = pngHasAlpha(img);
        png_image_free(&img);
        return !refused;
    }
    if (isJpeg(data, length)) {
        alpha = false;
        return decodeJpeg(data, length, maxSide, nullptr, nullptr, width, height);
    }
    report("Image: unknown picture format (%zu bytes)", length);
    return false;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        log("Image: raw data refused (%dx%d)", width, height);
        return false;
    }
    m_pixels.assign(rgba, rgba + size_t(width) * height * 4);
    m_width = width;
    m_height = height;
    m_hasAlpha = true;
    m_premultiplied = false;
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool alpha, bool premultiplied) {
    if (!initWithRawData(rgba, width, height)) return false;
    m_hasAlpha = alpha;
    m_premultiplied = alpha && premultiplied;
    return true;
}

bool Image::saveToFile(const std::string& path, int jpegQuality) const {
    std::string ext = lowerExtension(path);
    if (ext == "png") return saveToPng(path);
    if (ext == "jpg" || ext == "jpeg") return saveToJpeg(path, jpegQuality);
    log("Image: cannot save %s: unknown extension", path.c_str());
    return false;
}

bool Image::saveToPng(const std::string& path) const {
    if (m_pixels.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(m_width);
    img.height = png_uint_32(m_height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, m_pixels.data(), 0, nullptr)) {
        log("Image: cannot write %s: %s", path.c_str(), img.message);
        return false;
    }
    return true;
}

bool Image::saveToJpeg(const std::string& path, int quality) const {
    if (m_pixels.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) {
        log("Image: cannot open %s for writing", path.c_str());
        return false;
    }
    std::vector<uint8_t> row;
    if (!compressJpeg(file, nullptr, nullptr, m_pixels.data(), m_width, m_height, std::clamp(quality, 1, 100), row)) {
        fclose(file);
        log("Image: cannot write %s", path.c_str());
        return false;
    }
    bool ok = fflush(file) == 0;
    ok = (fclose(file) == 0) && ok;
    if (!ok) log("Image: write error on %s", path.c_str());
    return ok;
}

bool Image::encodeJpeg(std::vector<uint8_t>& out, int quality) const {
    out.clear();
    if (m_pixels.empty()) {
        log("Image: nothing to encode");
        return false;
    }
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    std::vector<uint8_t> row;
    const bool ok = compressJpeg(nullptr, &mem, &memSize, m_pixels.data(), m_width, m_height,
                               std::clamp(quality, 1, 100), row);
    if (ok && mem) out.assign(mem, mem + memSize);
    std::free(mem);
    return ok && !out.empty();
}

}  // namespace eng
