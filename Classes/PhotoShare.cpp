// The photo of the share screen: the texts shown after a save, the
// canvas the picture is drawn into and the off-screen drawing itself.
#include "PhotoShare.h"

#include <algorithm>
#include <cmath>

#include "QZSystemFunction.h"
#include "engine/app/Director.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"
#include "shell/TextTable.h"

using namespace eng;

namespace dress {

const char* const kShareLayout = "studio/ui/share.json";
const char* const kAlbumFolder = "default";
std::string savedText(PhotoPlace place) {
    switch (place) {
        case PhotoPlace::kPicturesFolder: return TextTable::shown("photo.saved.pictures");
        case PhotoPlace::kDownloads: return TextTable::shown("photo.saved.downloads");
        case PhotoPlace::kShareSheet: return TextTable::shown("photo.saved.share");
        case PhotoPlace::kAlbum: break;
    }
    return TextTable::shown("photo.saved");
}

std::string notSavedText() { return TextTable::shown("photo.not_saved"); }

int canvasSide(float visibleSide) {
    const float kSlack = 1e-3f;
    return visibleSide > 0.f ? static_cast<int>(std::floor(visibleSide + kSlack)) : 0;
}

Image* capturePicture(RenderTexture* canvas, const std::vector<Node*>& nodes) {
    if (!canvas) return nullptr;
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    // The visible world over the whole canvas: the photo shows what the
    // screen shows, at the canvas's resolution.
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    canvas->beginWithView(origin.x, origin.y, origin.x + visible.width, origin.y + visible.height);
    for (Node* node : nodes) {
        if (node) node->visit(renderer);
    }
    canvas->end();
    renderer->render();
    return canvas->newImage();
}

RenderTexture* createPhotoCanvas() {
    Director* director = Director::getInstance();
    // The screen's own pixels (a 1080 x 1920 phone gets a 1080 x 1920
    // picture, also where the host draws the screen at fewer); where the GL
    // limit refuses that, the view's pixels, then the visible design units.
    if (GLView* view = director->getOpenGLView()) {
        const Size frame = view->getFrameSize();
        const float scale = std::max(1.f, QZSystemFunction().photoScale());
        if (scale > 1.f) {
            if (RenderTexture* canvas =
                    RenderTexture::create(canvasSide(frame.width * scale), canvasSide(frame.height * scale)))
                return canvas;
        }
        if (RenderTexture* canvas = RenderTexture::create(canvasSide(frame.width), canvasSide(frame.height)))
            return canvas;
    }
    const Size visible = director->getVisibleSize();
    return RenderTexture::create(canvasSide(visible.width), canvasSide(visible.height));
}

}  // namespace dress
