// The share screen of the dress-up scene: opening it from the next button,
// its buttons, and the photo of the finished look saved to the album.
#include "DressShare.h"

#include <cmath>

#include "Dress.h"
#include "GrownUpGate.h"
#include "QZSystemFunction.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/platform/GLView.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Sprite.h"
#include "shell/Advertising.h"
#include "shell/AudioUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace dress {

const char* const kShareLayout = "studio/ui/share.json";
const char* const kAlbumFolder = "default";
const char* const kSavedText = "Image was saved to your Camera Roll!";
const char* const kNotSavedText = "Image was unable to be saved. Please check your device storage and try again.";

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
    // picture); where the GL limit refuses that, the visible design units.
    if (GLView* view = director->getOpenGLView()) {
        const Size frame = view->getFrameSize();
        if (RenderTexture* canvas = RenderTexture::create(canvasSide(frame.width), canvasSide(frame.height)))
            return canvas;
    }
    const Size visible = director->getVisibleSize();
    return RenderTexture::create(canvasSide(visible.width), canvasSide(visible.height));
}

}  // namespace dress

namespace {
const char* const kShareMusic = "Sound/BG/back-on-track.mp3";
const char* const kDressMusic = "Sound/BG/new-happy-friends.mp3";
const char* const kFlowerEffect = "plist/flower fall.plist";
// The petals start above the top of the design box and fall for 3 s.
const float kFlowerY = 1136.f;
const float kFlowerDuration = 3.f;
// After a photo is saved, further camera taps wait this long: one photo
// per deliberate press, even when the save completes at once.
const float kPhotoGuardSeconds = 1.f;
const char* const kPhotoGuardKey = "photoGuard";
// Advertisement shown when the player goes back to dressing.
const int kAdsTypeOnBack = 2720;
}  // namespace

bool Dress::nextStep() {
    if (!m_pShareLayout) initShare();
    if (!m_pShareLayout) {
        // Hiding the dressing controls without a share screen to show
        // would leave the player with no buttons at all.
        log("Dress: no share screen; the dressing controls stay");
        return false;
    }
    m_pShareLayout->setVisible(true);
    if (m_pRootWidget) m_pRootWidget->setVisible(false);
    AudioUtil::getInstance()->playBackGroundMusic(kShareMusic);
    if (ParticleSystem* flowers = addEffect(kFlowerEffect, 320, kFlowerY, 50)) {
        flowers->setDuration(kFlowerDuration);
    }
    // The dressing done: sparkles and a cheer over the finished look.
    celebrate();
    runAction(CallFunc::create([]() { Advertising::showLoadingScreen(); }));
    return true;
}

void Dress::initShare() {
    m_pShareLayout = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(dress::kShareLayout);
    if (!m_pShareLayout) return;
    addToUILayer(m_pShareLayout, 0, 0);
    auto wire = [this](Node* parent) {
        for (Node* child : parent->getChildren()) {
            if (auto* button = dynamic_cast<ui::Button*>(child)) {
                button->addTouchEventListener(
                    [this](Ref* sender, TouchEventType type) { shareCallback(sender, type); });
            }
        }
    };
    wire(m_pShareLayout);
    if (Node* group = m_pShareLayout->getChildByName("share_abs")) wire(group);
    m_pShareLayout->setVisible(false);
}

void Dress::shareCallback(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bPhotoSaving || m_bLeaving) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    AudioUtil* audio = AudioUtil::getInstance();
    if (name == "public_btn_back") {
        if (m_pShareLayout) m_pShareLayout->setVisible(false);
        if (m_pRootWidget) m_pRootWidget->setVisible(true);
        Advertising::showAds(kAdsTypeOnBack);
        audio->playBackGroundMusic(kDressMusic);
        audio->playEffect("Sound/UI/button_previous.mp3");
    } else if (name == "share_btn_home") {
        showDialog(kDialogHome);
        audio->playEffect("Sound/UI/select_filtericon6.mp3");
    } else if (name == "share_btn_bg") {
        // The store page leaves the game: a grown-up answers first.
        GrownUpGate::ask(this, [] { QZSystemFunction().showMoreGame(); });
        audio->playEffect("Sound/UI/button_common2.mp3");
    } else if (name == "share_btn_photo") {
        if (m_bPhotoGuard) return;
        takePhoto();
        audio->playEffect("Sound/UI/button_camera.mp3");
    }
}

void Dress::takePhoto() {
    m_bPhotoSaving = true;
    m_bPhotoGuard = true;
    if (!m_pCaptureCanvas) {
        m_pCaptureCanvas = dress::createPhotoCanvas();
        ENG_SAFE_RETAIN(m_pCaptureCanvas);
    }
    Image* picture = dress::capturePicture(m_pCaptureCanvas, {m_pBgLayer, m_pContentLayer});
    if (!picture) {
        // No canvas could be made: nothing to save, and the player may retry.
        log("Dress: no picture to save");
        onPhotoSaved(false);
        return;
    }
    QZSystemFunction system;
    system.saveToAlbum(picture, [this](bool ok) { onPhotoSaved(ok); }, dress::kAlbumFolder);
    picture->release();
}

void Dress::onPhotoSaved(bool ok) {
    QZSystemFunction system;
    system.popAlertDialog(ok ? dress::kSavedText : dress::kNotSavedText);
    m_bPhotoSaving = false;
    scheduleOnce([this](float) { m_bPhotoGuard = false; }, kPhotoGuardSeconds, kPhotoGuardKey);
}
