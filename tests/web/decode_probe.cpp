// Decodes every PNG and JPEG under a folder with libpng and libjpeg and
// prints one line per picture: name, size and a hash of the pixels. Built
// twice, natively and for the web, so the two outputs show that the
// libraries compiled for the browser decode the content pack exactly as the
// desktop's do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

// jpeglib.h uses size_t and FILE without including their headers.
#include <jpeglib.h>
#include <png.h>

namespace {

uint64_t fnv(const std::vector<uint8_t>& v) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : v) { h ^= b; h *= 1099511628211ull; }
    return h;
}

bool decodePng(const std::string& path, int& w, int& h, std::vector<uint8_t>& px) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    px.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return false;
    w = int(img.width);
    h = int(img.height);
    return true;
}

bool decodeJpeg(const std::string& path, int& w, int& h, std::vector<uint8_t>& px) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    w = int(cinfo.output_width);
    h = int(cinfo.output_height);
    px.resize(size_t(w) * h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = px.data() + size_t(cinfo.output_scanline) * w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return true;
}

void walk(const std::string& dir, std::vector<std::string>& out) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string p = dir + "/" + n;
        struct stat st;
        if (stat(p.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) walk(p, out);
        else out.push_back(p);
    }
    closedir(d);
}

bool endsWith(const std::string& s, const char* suffix) {
    std::string t = suffix;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) { std::fprintf(stderr, "usage: decode_probe FOLDER\n"); return 2; }
    std::string root = argv[1];
    std::vector<std::string> files;
    walk(root, files);
    std::sort(files.begin(), files.end());
    int decoded = 0, failed = 0;
    for (const auto& p : files) {
        bool png = endsWith(p, ".png"), jpg = endsWith(p, ".jpg") || endsWith(p, ".jpeg");
        if (!png && !jpg) continue;
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        bool ok = png ? decodePng(p, w, h, px) : decodeJpeg(p, w, h, px);
        std::string rel = p.substr(root.size());
        if (!ok) { std::printf("%s FAILED\n", rel.c_str()); ++failed; continue; }
        std::printf("%s %dx%d %016llx\n", rel.c_str(), w, h, (unsigned long long)fnv(px));
        ++decoded;
    }
    std::fprintf(stderr, "decoded %d, failed %d\n", decoded, failed);
    return failed == 0 && decoded > 0 ? 0 : 1;
}
