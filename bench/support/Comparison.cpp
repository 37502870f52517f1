// Headless start-up and printed figures of the painting comparisons.
#include "Comparison.h"

#include <cstdio>

#include "engine/app/Director.h"
#include "engine/hosts/headless/HeadlessGLView.h"

namespace bench {

// Puts a headless GL view in place for the painting comparisons and prints their results;
// startHeadless must succeed before anything is drawn, as it hands the director its view.
bool startHeadless(int width, int height) {
    auto* view = eng::headless::HeadlessGLView::create("bench", width, height);
    if (!view) {
        std::printf("headless EGL did not start\n");
        return false;
    }
    eng::Director::getInstance()->setOpenGLView(view);
    return true;
}

void printFigures(const char* oursName, const char* how, const char* plainLabel, const Figures& figures, bool samePixels) {
    std::printf("%s (%s): %.0f stamps/s\n", oursName, how, figures.ours);
    std::printf("%s: %.0f stamps/s\n", plainLabel, figures.plain);
    // Both rates must be above 0 for the division: 300 against 200 stamps/s prints a best-round
    // ratio of 1.50.
    if (figures.ours > 0 && figures.plain > 0)
        std::printf("ratio %s/plain: %.2f (median of %d paired rounds; best rounds %.2f)\n", oursName,
                    figures.pairedRatio, figures.rounds, figures.ours / figures.plain);
    std::printf("both painted the same pixels: %s\n", samePixels ? "yes" : "NO");
}

}  // namespace bench
