// Text pictures through the FreeType font backend: milliseconds per label
// for one line and for a label wrapped into a dialog's width, alternated
// A B A B in one run. Figures only; nothing here fails on timing.
//
//   bench_text [ROUNDS]      (default 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/fonts/freetype/FreeTypeFontBackend.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Text.h"
#include "RunConditions.h"

int main(int argc, char** argv) {
    // The engine services for the whole run.
    eng::EngineDesc desc;
    desc.searchPaths = {SALON_TEST_CONTENT_DIR};
    std::unique_ptr<eng::EngineContext> context = eng::EngineContext::create(desc);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    std::printf("text: %s\n", bench::runConditions().c_str());
    const std::string path = eng::ui::Text::defaultFontPath();
    const std::vector<uint8_t> font = eng::FileUtils::getInstance()->getDataFromFile(path);
    auto backend = eng::FreeTypeFontBackend::create();
    if (font.empty() || !backend) {
        std::printf("text: skipped, no font or no FreeType\n");
        return 0;
    }
    const std::string text = "Are you sure you want to quit the game?";
    double spent[2] = {0, 0};
    eng::TextPicture picture[2];
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            backend->renderText(path, font, 28, text, k == 0 ? 0 : 400, eng::TextAlign::kCenter, picture[k]);
            spent[k] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
    }
    std::printf("text: one line %dx%d  %.3f ms per label\n", picture[0].width, picture[0].height, spent[0] / rounds);
    std::printf("text: wrapped  %dx%d  %.3f ms per label\n", picture[1].width, picture[1].height, spent[1] / rounds);
    return 0;
}
