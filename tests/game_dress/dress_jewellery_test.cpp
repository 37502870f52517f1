// The earrings and the necklace put on in the makeup scene stay on to the
// end: the dress-up girl wears them, over her hair and clothes, on the
// screen, on the share screen and in the saved photo, for every girl and on
// every screen shape.
#include <gtest/gtest.h>
#include <dirent.h>

#include <cstdlib>

#include "DressFixture.h"
#include "MakeUp.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Image.h"
#include "engine/ui/CheckBox.h"
#include "WrittenPicture.h"

using namespace eng;

namespace {

int distance(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class DressJewelleryTest : public DressFixture {
protected:
    void SetUp() override {
        DressFixture::SetUp();
        m_pictures = testsupport::makeTempDir("jewellery_album");
        setenv("XDG_PICTURES_DIR", m_pictures.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        DressFixture::TearDown();
    }
    MakeUp* startMakeUp(int w, int h, int model) {
        startGameEngine(w, h);
        SingleTon<GameController>::getInstance()->setModelID(model);
        Scene* scene = MakeUp::createScene(game());
        if (!scene) return nullptr;
        runScene(scene);
        return dynamic_cast<MakeUp*>(scene->getChildren().front());
    }
    static void choose(MakeUp* makeup, const std::string& category, int index) {
        for (ui::CheckBox* box : makeup->getCheckBoxes())
            if (box->getName() == category) makeup->toolClick(box, ui::CheckBoxEventType::SELECTED);
        makeup->itemClick(0, nullptr, index);
    }
    Dress* nextUntilDressUp(MakeUp* makeup) {
        ui::Button* next = button(makeup->getRootWidget(), "public_btn_next");
        Dress* dress = nullptr;
        for (int press = 0; next && press < 8 && !dress; ++press) {
            makeup->clickCallback(next, ui::TouchEventType::ENDED);
            stepSeconds(0.5f);
            dress = runningDress();
        }
        return dress;
    }
    // Screen points (frame pixels, origin bottom-left) where the jewellery
    // picture on the dress-up girl is opaque, with the colour it has there.
    struct Spot {
        int x, y;
        Color4B colour;
    };
    std::vector<Spot> opaqueSpots(Dress* dress) {
        std::vector<Spot> spots;
        RenderTexture* canvas = game().controller().jewelleryCanvas.get();
        Bone* b = bone(dress, "jewellery");
        if (!canvas || !b) return spots;
        // The picture hangs centred on its bone.
        const AffineTransform place = b->getWorldTransform();
        const Vec2 half(canvas->getPixelWidth() / 2.f, canvas->getPixelHeight() / 2.f);
        const float toPixels = float(m_frameWidth) / Director::getInstance()->getWinSize().width;
        for (int y = 0; y < canvas->getPixelHeight(); ++y) {
            for (int x = 0; x < canvas->getPixelWidth(); ++x) {
                const Color4B c = canvasPixel(canvas, x, y);
                if (c.a < 250) continue;
                const Vec2 world = place.apply(Vec2(x + 0.5f, y + 0.5f) - half);
                spots.push_back({int(world.x * toPixels), int(world.y * toPixels), c});
            }
        }
        return spots;
    }
    // The screen at the spots with the girl's jewellery hidden, as it would
    // be if she wore none.
    std::vector<Color4B> withoutJewellery(Dress* dress, const std::vector<Spot>& spots) {
        std::vector<Color4B> out;
        Node* shown = bone(dress, "jewellery")->getDisplayRenderNode();
        shown->setVisible(false);
        for (const Spot& s : spots) out.push_back(screenPixel(s.x, s.y));
        shown->setVisible(true);
        return out;
    }
    // How many spots a picture shows changed by the jewellery.
    template <typename Pixel>
    static int changed(const std::vector<Spot>& spots, const std::vector<Color4B>& bare, Pixel pixel) {
        int n = 0;
        for (size_t i = 0; i < spots.size(); ++i) n += distance(pixel(spots[i]), bare[i]) > 40;
        return n;
    }
    std::string onlyPhoto() const {
        const std::string dir = m_pictures + "/Beauty Salon/default";
        std::string found;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') found = dir + "/" + e->d_name;
            closedir(d);
        }
        return found;
    }

    std::string m_pictures;
    int m_frameWidth = 0;
};

TEST_F(DressJewelleryTest, JewelleryPickedInMakeupIsWornToThePhoto) {
    struct Case {
        int w, h, model, earring, necklace;
    };
    // Each girl with both, or one of them, on three screen shapes.
    const Case cases[] = {
        {1080, 1920, 1, 4, 3}, {1200, 1200, 2, 1, 6}, {1080, 2520, 3, 6, 0}, {1200, 1200, 4, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " model " << c.model << " earring " << c.earring
                                        << " necklace " << c.necklace);
        m_frameWidth = c.w;
        MakeUp* makeup = startMakeUp(c.w, c.h, c.model);
        ASSERT_NE(makeup, nullptr);
        if (c.earring) choose(makeup, "earring", c.earring);
        if (c.necklace) choose(makeup, "necklace", c.necklace);
        Dress* dress = nextUntilDressUp(makeup);
        ASSERT_NE(dress, nullptr);
        settle();
        RenderTexture* canvas = game().controller().jewelleryCanvas.get();
        ASSERT_NE(canvas, nullptr) << "the jewellery was not kept";
        EXPECT_EQ(boneTexture(dress, "jewellery"), canvas->getTexture());

        // Earrings lie left and right of the face centre, the pendant under it.
        const std::vector<Spot> spots = opaqueSpots(dress);
        const float mid = float(c.w) / 2;
        auto count = [&](auto pick) {
            std::vector<Spot> out;
            for (const Spot& s : spots)
                if (pick(s)) out.push_back(s);
            return out;
        };
        const float unit = float(c.w) / Director::getInstance()->getWinSize().width;
        const auto left = count([&](const Spot& s) { return s.x < mid - 15 * unit; });
        const auto right = count([&](const Spot& s) { return s.x > mid + 15 * unit; });
        const auto centre = count([&](const Spot& s) { return std::abs(s.x - mid) < 8 * unit; });
        EXPECT_EQ(left.empty(), c.earring == 0);
        EXPECT_EQ(right.empty(), c.earring == 0);
        if (c.necklace) {
            EXPECT_FALSE(centre.empty());
        }
        ASSERT_FALSE(spots.empty());

        // Over hair and clothes on the dress-up screen, then on the share
        // screen, then in the photo. (Most spots, not all: scaled up, the
        // picture's thin outlines blend into what lies under them.)
        auto onScreen = [this](const Spot& s) { return screenPixel(s.x, s.y); };
        std::vector<Color4B> bare = withoutJewellery(dress, spots);
        EXPECT_GE(changed(spots, bare, onScreen) * 4, int(spots.size()) * 3);
        ASSERT_TRUE(dress->nextStep());
        stepSeconds(3.5f);  // the falling petals are gone
        // The share screen shows her larger: the jewellery's spots move with her.
        const std::vector<Spot> shared = opaqueSpots(dress);
        ASSERT_EQ(shared.size(), spots.size());
        bare = withoutJewellery(dress, shared);
        EXPECT_GE(changed(shared, bare, onScreen) * 4, int(shared.size()) * 3) << "on the share screen";
        tapNode(button(dress->getShareLayout(), "share_btn_photo"));
        Image photo;
        ASSERT_TRUE(testsupport::readWrittenPicture(onlyPhoto(), photo));
        auto inPhoto = [&photo](const Spot& s) {
            const uint8_t* p = photo.getData() + (size_t(photo.getHeight() - 1 - s.y) * photo.getWidth() + s.x) * 4;
            return Color4B(p[0], p[1], p[2], 255);
        };
        EXPECT_GE(changed(shared, bare, inPhoto) * 4, int(shared.size()) * 3) << "in the saved photo";
        std::remove(onlyPhoto().c_str());
    }
}

}  // namespace
