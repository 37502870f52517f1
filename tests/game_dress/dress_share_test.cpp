// The share screen of the dress-up scene: opening and leaving it, its
// buttons, and the photo: what the picture holds, where it is written, the
// alerts, the saving flag and the reused canvas.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "DressFixture.h"
#include "PhotoShare.h"
#include "PhotoWriter.h"
#include "PopUpLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Layer.h"
#include "WrittenPicture.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {

// Files in a folder (none when it does not exist).
std::vector<std::string> filesIn(const std::string& dir) {
    // A folder that cannot be opened gives an empty list rather than a failure, so a test can
    // check that no photo was written even when the album folder was never made.
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            // Skips "." and ".." along with hidden files. The names come in readdir's order, which
            // is unspecified, so take files[0] only after checking that there is one file.
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        }
        closedir(d);
    }
    return names;
}

// Each test gets its own temporary pictures folder, so file counts start at zero. Buttons are
// worked in two ways: tapNode sends a tap to the node, while press calls shareCallback directly,
// so it tests what the callback itself refuses.
class DressShareTest : public DressFixture {
protected:
    void SetUp() override {
        DressFixture::SetUp();
        m_pictures = testsupport::makeTempDir("dress_album");
        // Set before the scene starts and with overwrite on (the 1), so a value from the user's
        // own environment cannot send test photos to a real folder.
        setenv("XDG_PICTURES_DIR", m_pictures.c_str(), 1);
        start(640, 960);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left here would carry over to
        // the tests that run next.
        unsetenv("XDG_PICTURES_DIR");
        DressFixture::TearDown();
    }
    // May be called again inside a test to change the screen size. m_dress then points to the new
    // scene, so widgets fetched from the earlier one must be fetched again.
    void start(int w, int h) {
        startGameEngine(w, h);
        m_dress = runDress();
        // A fatal assertion in a helper leaves only that helper: the calling test goes on unless
        // it checks for the failure itself.
        ASSERT_NE(m_dress, nullptr);
        // The writer belongs to the scene's album, so a newly started scene has to be given the
        // clock again.
        m_dress->getPhotoAlbum().writer().setClock(m_clock);
    }
    // The clock that names the photos, for this scene and those started later.
    void setPhotoClock(PhotoWriter::Clock clock) {
        // Tests pass lambdas that capture their locals by reference, so the clock must not be
        // called once the test body has returned.
        m_clock = std::move(clock);
        if (m_dress) m_dress->getPhotoAlbum().writer().setClock(m_clock);
    }
    void openShare() {
        tapNode(button(m_dress->getRootWidget(), "public_btn_next"));
        ASSERT_NE(m_dress->getShareLayout(), nullptr);
        ASSERT_TRUE(m_dress->getShareLayout()->isVisible());
    }
    ui::Button* shareButton(const std::string& name) const { return button(m_dress->getShareLayout(), name); }
    void press(const std::string& name) { m_dress->shareCallback(shareButton(name), TouchEventType::ENDED); }
    std::string albumDir() const { return m_pictures + "/Beauty Salon/default"; }
    // Looks only at direct children of the content layer. The petals remove themselves when
    // finished, so ask for the list again after stepping time instead of keeping the pointers.
    std::vector<ParticleSystem*> particles() const {
        std::vector<ParticleSystem*> out;
        for (Node* n : m_dress->getContentLayer()->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(n)) out.push_back(p);
        return out;
    }

    std::string m_pictures;
    Dress* m_dress = nullptr;
    PhotoWriter::Clock m_clock;
};

TEST_F(DressShareTest, NextSwapsTheControlsForTheShareScreenWithFlowersMusicAndAds) {
    openShare();
    ui::Widget* share = m_dress->getShareLayout();
    EXPECT_EQ(share->getParent(), m_dress->getUILayer());
    EXPECT_EQ(share->getLocalZOrder(), 0);
    EXPECT_FALSE(m_dress->getRootWidget()->isVisible());
    EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/back-on-track.mp3");
    EXPECT_EQ(countEffects("Sound/UI/button_next.mp3"), 1u);
    // Nothing was put on: a gentle voice cue, not the cheer.
    EXPECT_EQ(m_dress->getUILayer()->getChildByName("celebration"), nullptr);
    EXPECT_EQ(countEffectsOf(BaseGameLayer::gentleVoices()), 1u);
    // The ad request is looked for only after a frame has run, unlike the sounds above, which are
    // checked straight after the tap.
    stepFrames(1);
    EXPECT_EQ(countEvents("ads", "loading"), 1u);

    const auto flowers = particles();
    ASSERT_EQ(flowers.size(), 1u);
    EXPECT_NE(flowers[0]->getSourceFile().find("flower fall.plist"), std::string::npos);
    EXPECT_EQ(flowers[0]->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(flowers[0]->getDuration(), 3.f);
    EXPECT_TRUE(flowers[0]->isAutoRemoveOnFinish());
    EXPECT_FLOAT_EQ(flowers[0]->getPositionX(), 320);
    EXPECT_FLOAT_EQ(flowers[0]->getPositionY(), 1136);

    tapNode(shareButton("public_btn_back"));
    EXPECT_FALSE(share->isVisible());
    EXPECT_TRUE(m_dress->getRootWidget()->isVisible());
    EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/new-happy-friends.mp3");
    EXPECT_EQ(countEffects("Sound/UI/button_previous.mp3"), 1u);
    EXPECT_EQ(countEvents("ads", "show 2720"), 1u);

    // The layout is made once and shown again.
    openShare();
    EXPECT_EQ(m_dress->getShareLayout(), share);
}

TEST_F(DressShareTest, FlowersStartAboveTheDesignBoxOnATallScreen) {
    start(1080, 1920);
    openShare();
    const auto flowers = particles();
    ASSERT_EQ(flowers.size(), 1u);
    // The 640 x 960 design is scaled by min(1080/640, 1920/960) = 1.6875, so the screen is
    // 1920/1.6875 = 1137.78 units high. That is 177.78 more than the design, half of it above the
    // box: 88.89.
    EXPECT_NEAR(flowers[0]->getPositionY(), 1136 + 88.89f, 0.01f);
}

TEST_F(DressShareTest, HomeAsksFirstAndMoreOpensTheStorePage) {
    openShare();
    tapNode(shareButton("share_btn_home"));
    EXPECT_TRUE(m_dress->getHomeDialog()->isVisible());
    EXPECT_EQ(countEffects("Sound/UI/select_filtericon6.mp3"), 1u);
    // Hidden directly, without pressing one of its buttons, so that the dialog is not up when the
    // next share button is tapped.
    m_dress->getHomeDialog()->setVisible(false);

    tapNode(shareButton("share_btn_bg"));
    EXPECT_EQ(countEvents("moregames", ""), 0u) << "a grown-up answers first";
    ASSERT_TRUE(testsupport::answerGate());
    EXPECT_EQ(countEvents("moregames", ""), 1u);
    EXPECT_EQ(countEffects("Sound/UI/button_common2.mp3"), 1u);
}

TEST_F(DressShareTest, PhotoSavesTheBackgroundAndModelWithoutAnyButtons) {
    openShare();
    stepSeconds(0.2f);
    tapNode(shareButton("share_btn_photo"));
    // The flag is already down when the tap returns, because the whole save runs inside the
    // button's callback.
    EXPECT_FALSE(m_dress->isPhotoSaving());
    EXPECT_EQ(countEffects("Sound/UI/button_camera.mp3"), 1u);
    EXPECT_EQ(countEvents("alert", std::string("Beauty Salon|") + dress::savedText(PhotoPlace::kPicturesFolder)), 1u);
    const auto files = filesIn(albumDir());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find(".jpg"), std::string::npos);

    Image photo;
    ASSERT_TRUE(testsupport::readWrittenPicture(albumDir() + "/" + files[0], photo));
    ASSERT_EQ(photo.getWidth(), 640);
    ASSERT_EQ(photo.getHeight(), 960);
    // Photo pixel (row 0 at the top) against the screen (origin bottom-left).
    auto photoPixel = [&](int x, int y) {
        // The picture has four bytes per pixel and its first row at the top, so y is flipped:
        // screen point (320, 300) is row 960 - 1 - 300 = 659, at byte (659 * 640 + 320) * 4 =
        // 1688320.
        const uint8_t* p = photo.getData() + (size_t(960 - 1 - y) * 640 + x) * 4;
        return Color4B(p[0], p[1], p[2], 255);
    };
    // Sum of the three colour differences, from 0 to 765. JPEG is lossy, so equal places are
    // allowed a difference below 40 instead of being compared exactly.
    auto distance = [](Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    // The model's dress in the middle: as on the screen.
    EXPECT_LT(distance(photoPixel(320, 300), screenPixel(320, 300)), 40);
    // The camera button (bottom-right) and the back button (top-left) are on
    // the screen but not in the picture.
    const Vec2 camera = centreOf(shareButton("share_btn_photo"));
    const Vec2 back = centreOf(shareButton("public_btn_back"));
    // A gap above 60 means the screen shows the button here while the photo shows what lies behind
    // it. The centres serve directly as pixel positions because this screen has the design's own
    // 640 x 960 size.
    EXPECT_GT(distance(photoPixel(int(camera.x), int(camera.y)), screenPixel(int(camera.x), int(camera.y))), 60);
    EXPECT_GT(distance(photoPixel(int(back.x), int(back.y)), screenPixel(int(back.x), int(back.y))), 60);
}

TEST_F(DressShareTest, PhotoHasTheScreensPixelSizeAndItsFraming) {
    // Phones of 2:3, 9:16 and 9:20 and a 3:4 tablet: the photo is as large
    // as the screen in pixels and shows what the screen shows there.
    const struct {
        int w, h;
    } cases[] = {{640, 960}, {1080, 1920}, {1536, 2048}, {1080, 2400}};
    int64_t now = 1000;
    // Set once for all the cases: start() hands the stored clock to each new scene, and the lambda
    // reads the current value of now through its reference.
    setPhotoClock([&now]() { return now; });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        start(c.w, c.h);
        openShare();
        stepSeconds(3.5f);  // the falling petals are gone
        // All cases write to the same album folder, so each needs its own time. The photo is named
        // after it: 1001.jpg for the first case up to 1004.jpg for the last.
        ++now;
        press("share_btn_photo");
        RenderTexture* canvas = m_dress->getCaptureCanvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->getPixelWidth(), c.w);
        EXPECT_EQ(canvas->getPixelHeight(), c.h);

        Image photo;
        ASSERT_TRUE(testsupport::readWrittenPicture(albumDir() + "/" + std::to_string(now) + ".jpg", photo));
        ASSERT_EQ(photo.getWidth(), c.w);
        ASSERT_EQ(photo.getHeight(), c.h);
        // Points of the model and background, in screen pixels (origin at
        // the bottom-left): the photo's pixel matches the screen's.
        for (Vec2 f : {Vec2(0.5f, 0.3f), Vec2(0.5f, 0.6f), Vec2(0.2f, 0.5f), Vec2(0.8f, 0.75f)}) {
            // Fractions keep the points at the same relative place on every shape. On 1080 x 1920,
            // (0.5, 0.3) is pixel (540, 576), which is row 1920 - 1 - 576 = 1343 of the photo.
            const int x = int(f.x * c.w), y = int(f.y * c.h);
            const uint8_t* p = photo.getData() + (size_t(c.h - 1 - y) * c.w + x) * 4;
            const Color4B shown = screenPixel(x, y);
            const int d = std::abs(p[0] - shown.r) + std::abs(p[1] - shown.g) + std::abs(p[2] - shown.b);
            EXPECT_LT(d, 40) << "at " << x << "," << y;
        }
    }
}

TEST_F(DressShareTest, CanvasIsReusedForTheNextPhoto) {
    start(1080, 1920);
    openShare();
    int64_t now = 1000;
    setPhotoClock([&now]() { return now; });
    press("share_btn_photo");
    RenderTexture* canvas = m_dress->getCaptureCanvas();
    ASSERT_NE(canvas, nullptr);
    // The file name comes from the clock, so the time has to move on for the second photo to get a
    // name of its own.
    now = 2000;
    // The wait is needed: a camera press only half a second after the last one is ignored, as the
    // double-tap test shows.
    stepSeconds(1.2f);  // a second deliberate press
    press("share_btn_photo");
    EXPECT_EQ(m_dress->getCaptureCanvas(), canvas);
    EXPECT_EQ(filesIn(albumDir()).size(), 2u);
    std::ifstream first(albumDir() + "/1000.jpg"), second(albumDir() + "/2000.jpg");
    EXPECT_TRUE(first.good());
    EXPECT_TRUE(second.good());
}

TEST_F(DressShareTest, ButtonsPressedWhileAPhotoIsBeingSavedAreIgnored) {
    openShare();
    // The writer reads its clock while it writes: press again right then.
    int pressesDuringSave = 0;
    // This runs inside the outer press, in the middle of the save, so the presses below re-enter
    // shareCallback while the saving flag is up. If the nested camera press started a save, the
    // clock would be read again and the count would pass 1.
    setPhotoClock([&]() -> int64_t {
        ++pressesDuringSave;
        EXPECT_TRUE(m_dress->isPhotoSaving());
        press("share_btn_photo");
        press("public_btn_back");
        press("share_btn_bg");
        // A different time for each reading, so a second save would leave a second file instead of
        // hiding behind the first one's name.
        return 5000 + pressesDuringSave;
    });
    press("share_btn_photo");
    EXPECT_EQ(pressesDuringSave, 1) << "the second photo tap started no save";
    EXPECT_EQ(filesIn(albumDir()).size(), 1u);
    EXPECT_TRUE(m_dress->getShareLayout()->isVisible()) << "back was ignored";
    EXPECT_EQ(countEvents("moregames", ""), 0u);
    EXPECT_EQ(countEffects("Sound/UI/button_camera.mp3"), 1u);
    EXPECT_FALSE(m_dress->isPhotoSaving());
}

// A photo is written at once, so the save has completed before the
// second tap of a double tap arrives: still one photo and one alert. A
// second deliberate press a while later takes the second photo.
TEST_F(DressShareTest, AQuickDoubleTapOnTheCameraSavesOnePhoto) {
    openShare();
    int64_t now = 7000;
    // Each reading moves the time on, so a tap wrongly accepted would show up as an extra file.
    setPhotoClock([&now]() { return now++; });
    const Vec2 camera = centreOf(shareButton("share_btn_photo"));
    // Sends a real touch down and up with a frame after each, so the taps take the same path as a
    // player's finger. From one touch down to the next is two frames here plus the one stepped
    // between the taps.
    auto tapCamera = [&]() {
        touchDown(camera.x, camera.y);
        stepFrames(1);
        touchUp(camera.x, camera.y);
        stepFrames(1);
    };
    const std::string saved = std::string("Beauty Salon|") + dress::savedText(PhotoPlace::kPicturesFolder);
    tapCamera();
    stepFrames(1);  // taps 3 frames apart
    tapCamera();
    stepSeconds(0.5f);
    tapCamera();  // a third, slower tap of the same burst
    EXPECT_EQ(filesIn(albumDir()).size(), 1u);
    EXPECT_EQ(countEvents("alert", saved), 1u);
    EXPECT_EQ(countEffects("Sound/UI/button_camera.mp3"), 1u);
    // The pause between photos is separate from the saving flag: the camera still refuses taps at
    // this point, but the flag is down.
    EXPECT_FALSE(m_dress->isPhotoSaving()) << "the other buttons answer again";

    // Together with the frames before it, this puts the next tap well past the pause, so it counts
    // as a new, deliberate press.
    stepSeconds(1.5f);
    tapCamera();
    EXPECT_EQ(filesIn(albumDir()).size(), 2u);
    EXPECT_EQ(countEvents("alert", saved), 2u);
    EXPECT_EQ(countEffects("Sound/UI/button_camera.mp3"), 2u);
}

TEST_F(DressShareTest, FailedSaveShowsTheFailureTextAndThePlayerMayTryAgain) {
    // A storage path under a plain file cannot be made.
    const std::string blocker = m_pictures + "/not-a-folder";
    // The temporary stream closes at the end of the statement, so the file exists before the save.
    // A folder cannot be made below a plain file whatever the user's rights, so the failure does
    // not depend on permissions.
    std::ofstream(blocker) << "x";
    // Changed while the scene is already running, here and again below, so the test relies on the
    // folder being looked up at each save and not once at the start.
    setenv("XDG_PICTURES_DIR", (blocker + "/pictures").c_str(), 1);
    openShare();
    press("share_btn_photo");
    EXPECT_EQ(countEvents("alert", std::string("Beauty Salon|") + dress::notSavedText()), 1u);
    EXPECT_EQ(countEvents("alert", std::string("Beauty Salon|") + dress::savedText(PhotoPlace::kPicturesFolder)), 0u);
    EXPECT_FALSE(m_dress->isPhotoSaving());

    setenv("XDG_PICTURES_DIR", m_pictures.c_str(), 1);
    stepSeconds(1.2f);
    press("share_btn_photo");
    EXPECT_EQ(countEvents("alert", std::string("Beauty Salon|") + dress::savedText(PhotoPlace::kPicturesFolder)), 1u);
    // The blocking file lies in the pictures folder itself, above the album folder, so it is not
    // counted here.
    EXPECT_EQ(filesIn(albumDir()).size(), 1u);
}

TEST_F(DressShareTest, FlowersFallingWhenThePhotoIsTakenAreInThePicture) {
    openShare();
    // Without flowers first: what the top of the picture looks like.
    for (ParticleSystem* p : particles()) p->setVisible(false);
    press("share_btn_photo");
    // Copied out now because the next photo is drawn into the same canvas. The caller owns the
    // image and releases it at the end of the test.
    Image* plain = m_dress->getCaptureCanvas()->newImage();
    for (ParticleSystem* p : particles()) p->setVisible(true);
    // Long enough for petals to be in the air and for the camera to take another press, yet short
    // of the 3 seconds the flowers last.
    stepSeconds(2.f);
    ASSERT_FALSE(particles().empty());
    ASSERT_GT(particles()[0]->getParticleCount(), 0u);
    press("share_btn_photo");
    Image* flowers = m_dress->getCaptureCanvas()->newImage();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(flowers, nullptr);
    size_t changed = 0;
    // Steps one pixel of four bytes at a time and leaves out alpha. Both images come from the same
    // canvas, so one length serves for both.
    for (size_t i = 0; i < plain->getDataLen(); i += 4) {
        const int d = std::abs(plain->getData()[i] - flowers->getData()[i]) +
                      std::abs(plain->getData()[i + 1] - flowers->getData()[i + 1]) +
                      std::abs(plain->getData()[i + 2] - flowers->getData()[i + 2]);
        // Adds 1 for each pixel whose colours differ by more than 30 in sum, so small differences
        // in shade do not count as petals.
        changed += d > 30;
    }
    EXPECT_GT(changed, 200u) << "petals drawn into the picture";
    plain->release();
    flowers->release();
}

TEST_F(DressShareTest, CaptureDrawsOverWhatTheCanvasHeld) {
    RenderTexture* canvas = RenderTexture::create(64, 64);
    ASSERT_NE(canvas, nullptr);
    // Filled with red so that pixels left alone can be told from those the blue layer covers.
    canvas->clear(1.f, 0.f, 0.f, 1.f);
    // The visible world is drawn over the whole canvas: its left half is
    // the canvas's left half.
    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* left = LayerColor::create(Color4B(0, 0, 255, 255), visible.width / 2, visible.height);
    Image* image = dress::capturePicture(canvas, {left});
    ASSERT_NE(image, nullptr);
    auto at = [&](int x, int y) {
        // Rows are not flipped here: the layer covers the full height, so the result is the same
        // whichever end row 0 is.
        const uint8_t* p = image->getData() + (size_t(y) * 64 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    // Half of 64 columns is 32, so column 10 lies under the blue layer and column 50 outside it.
    EXPECT_EQ(at(10, 10).b, 255);
    EXPECT_EQ(at(10, 10).r, 0);
    EXPECT_EQ(at(50, 10).r, 255) << "not cleared: the old pixels stay where nothing is drawn";
    EXPECT_EQ(at(50, 10).b, 0);
    image->release();
    // Without a canvas there is no picture: the result is null, which callers have to check before
    // using it.
    EXPECT_EQ(dress::capturePicture(nullptr, {left}), nullptr);
}

TEST_F(DressShareTest, AfterResetIsConfirmedShareButtonsDoNothingDuringTheFade) {
    openShare();
    m_dress->yesToRest();
    // Part of the way into the fade, while the old scene is still there to receive the presses.
    stepSeconds(0.3f);
    press("share_btn_photo");
    press("public_btn_back");
    press("share_btn_home");
    EXPECT_TRUE(filesIn(albumDir()).empty());
    EXPECT_TRUE(m_dress->getShareLayout()->isVisible());
    EXPECT_FALSE(m_dress->getHomeDialog()->isVisible());
    // The dressing controls ignore taps too.
    m_dress->clickCallback(button(m_dress->getRootWidget(), "public_btn_back"), TouchEventType::ENDED);
    EXPECT_FALSE(m_dress->getBackDialog()->isVisible());
    // About 1.2 seconds after the confirmation the new scene has taken over. From here m_dress is
    // only compared as an address, not used, since the old scene may be gone.
    stepSeconds(0.9f);
    EXPECT_NE(runningDress(), m_dress);
}

TEST_F(DressShareTest, ShareLayoutWithButtonsDirectlyUnderItsRootStillWorks) {
    // A content root whose share layout has no "share_abs" group.
    const std::string root = testsupport::makeTempDir("dress_flat_share");
    ASSERT_EQ(std::system(("mkdir -p '" + root + "/studio/ui' '" + root + "/content/ui/common'").c_str()), 0);
    {
        // The streams live in a block of their own so that they are flushed and closed before the
        // engine reads the copied files.
        std::ifstream in(testsupport::contentRoot() + "/content/ui/common/btn_more.png", std::ios::binary);
        std::ofstream out(root + "/content/ui/common/btn_more.png", std::ios::binary);
        out << in.rdbuf();
        // The grown-up gate's layout, for the more-games button.
        std::ifstream gateIn(testsupport::contentRoot() + "/" + GrownUpGate::kLayout, std::ios::binary);
        std::ofstream gateOut(root + "/" + GrownUpGate::kLayout, std::ios::binary);
        gateOut << gateIn.rdbuf();
    }
    std::ofstream(root + "/studio/ui/share.json") << R"({"format": "salon-layout", "version": 1,
      "designSize": [640, 960],
      "root": {"type": "Layout", "name": "share_root", "size": [640, 960], "children": [
        {"type": "Button", "name": "public_btn_back", "position": [140, 840], "normal": "content/ui/common/btn_more.png"},
        {"type": "Button", "name": "share_btn_bg", "position": [140, 140], "normal": "content/ui/common/btn_more.png"}]}})";
    // Calls the engine directly because start() takes no content root. The photo clock is
    // therefore not passed on, which does not matter here as no photo is taken.
    startGameEngine(640, 960, root);
    m_dress = runDress();
    ASSERT_NE(m_dress, nullptr);
    // This root has no dress-up layout and so no next button to tap. The share layout is made and
    // shown by hand instead of through openShare().
    m_dress->initShare();
    ASSERT_NE(m_dress->getShareLayout(), nullptr) << "layout not read";
    m_dress->getShareLayout()->setVisible(true);
    stepFrames(1);
    // The taps use the positions written in the layout above, (140, 140) and (140, 840), so the
    // two must be changed together.
    tap(140, 140);
    ASSERT_TRUE(testsupport::answerGate());
    EXPECT_EQ(countEvents("moregames", ""), 1u);
    tap(140, 840);
    EXPECT_FALSE(m_dress->getShareLayout()->isVisible());
}

TEST_F(DressShareTest, WithoutAShareLayoutNextKeepsTheDressingControls) {
    // A content root with the dress-up layout and its pictures but no share layout.
    const std::string root = testsupport::makeTempDir("dress_no_share");
    const std::string src = testsupport::contentRoot();
    // The steps are joined with &&, so a failed copy gives a non-zero result and stops the test
    // here, before a half-filled root could confuse the checks. The quotes keep paths with spaces
    // in one piece.
    ASSERT_EQ(std::system(("mkdir -p '" + root + "/studio/ui' && cp -r '" + src + "/content' '" + root +
                           "/' && cp '" + src + "/studio/ui/dressup.json' '" + root + "/studio/ui/'")
                              .c_str()),
              0);
    startGameEngine(640, 960, root);
    m_dress = runDress();
    ASSERT_NE(m_dress, nullptr);
    ui::Button* next = button(m_dress->getRootWidget(), "public_btn_next");
    ASSERT_NE(next, nullptr);
    tapNode(next);
    // The tap must leave the scene as it was: with nothing to show, hiding the dressing controls
    // would strand the player on a screen without buttons.
    EXPECT_EQ(m_dress->getShareLayout(), nullptr);
    EXPECT_TRUE(m_dress->getRootWidget()->isVisible());
    EXPECT_EQ(m_audio->getCurrentMusic(), "Sound/BG/new-happy-friends.mp3");
}

}  // namespace
