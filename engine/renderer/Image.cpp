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
// created between setjmp and a possible longjmp here. Without rgb only the
// header is read: the size, refused as a decode refuses it.
bool decodeJpeg(const uint8_t* data, size_t length, int maxSide, std::vector<uint8_t>* rgb, int& w, int& h) {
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
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);
    // Before jpeg_start_decompress, which sizes its own buffers from these.
    if (tooLarge("JPEG", cinfo.image_width, cinfo.image_height, maxSide)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!rgb) {
        w = int(cinfo.image_width);
        h = int(cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    w = int(cinfo.output_width);
    h = int(cinfo.output_height);
    rgb->resize(size_t(w) * h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb->data() + size_t(cinfo.output_scanline) * w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (err.damaged) {
        report("Image: JPEG data damaged: %s", err.warning);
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
        if (tooLarge("PNG", img.width, img.height, maxSide)) {
            png_image_free(&img);
            return false;
        }
        const bool alpha = pngHasAlpha(img);
        img.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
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
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        if (!decodeJpeg(data, length, maxSide, &rgb, w, h)) return false;
        m_pixels.resize(size_t(w) * h * 4);
        for (size_t i = 0, n = size_t(w) * h; i < n; ++i) {
            m_pixels[i * 4 + 0] = rgb[i * 3 + 0];
            m_pixels[i * 4 + 1] = rgb[i * 3 + 1];
            m_pixels[i * 4 + 2] = rgb[i * 3 + 2];
            m_pixels[i * 4 + 3] = 255;
        }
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
        const bool refused = tooLarge("PNG", img.width, img.height, maxSide);
        width = int(img.width);
        height = int(img.height);
        alpha = pngHasAlpha(img);
        png_image_free(&img);
        return !refused;
    }
    if (isJpeg(data, length)) {
        alpha = false;
        return decodeJpeg(data, length, maxSide, nullptr, width, height);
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
