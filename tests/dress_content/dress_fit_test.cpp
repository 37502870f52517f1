// Fit checks of the generated dress-up content: the armature has every bone
// the dress-up scene looks up, every item picture has exactly the size of the
// picture its bone exports (the scene swaps only the picture and keeps the
// node's place and anchor, so a different size would shift the item off the
// body), icons fit a grid cell, and each model's face lies under the makeup
// bone so the composed makeup lands on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

const char* kExport = "studio/animation/dress/ZEVA204_dress.ExportJson";

std::string format(const char* pattern, const char* a, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a, n);
    return buf;
}

std::string format(const char* pattern, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

struct Category {
    const char* name;
    int count;
};

// The dress-up categories and their item counts.
const std::vector<Category> kCategories = {
    {"hair", 24}, {"top", 12}, {"buttom", 12}, {"dress", 10},
    {"shoes", 18}, {"glove", 11}, {"headwear", 12}, {"bag", 12},
};

class DressContentTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kExport));
        m_armature = eng::Armature::create("ZEVA204_dress");
        ASSERT_NE(m_armature, nullptr);
        m_armature->retain();
    }
    void TearDown() override {
        if (m_armature) m_armature->release();
        eng::ArmatureDataManager::getInstance()->removeAll();
        EngineFixture::TearDown();
    }

    // Size of the picture the bone shows as exported.
    eng::Size exportedSize(const std::string& bone) {
        eng::Bone* b = m_armature->getBone(bone);
        if (!b || !b->getDisplayRenderNode()) return eng::Size(-1, -1);
        return b->getDisplayRenderNode()->getContentSize();
    }

    static bool load(const std::string& path, eng::Image& img) { return img.initWithImageFile(path); }

    // Alpha of the picture shown on `bone` at armature point p (anchor at the
    // picture centre, row 0 on top); -1 outside the picture.
    int alphaAt(const eng::Image& img, const std::string& bone, eng::Vec2 p) {
        eng::Vec2 b = m_armature->getBone(bone)->getPosition();
        int col = int(p.x - b.x + img.getWidth() * 0.5f);
        int row = int(img.getHeight() * 0.5f - (p.y - b.y));
        if (col < 0 || row < 0 || col >= img.getWidth() || row >= img.getHeight()) return -1;
        return img.getData()[(row * img.getWidth() + col) * 4 + 3];
    }

    // Lowest and highest armature y drawn (alpha > 128) in the column x.
    bool drawnSpan(const eng::Image& img, const std::string& bone, float x, float& low, float& high) {
        eng::Vec2 b = m_armature->getBone(bone)->getPosition();
        int col = int(x - b.x + img.getWidth() * 0.5f);
        bool any = false;
        for (int row = 0; row < img.getHeight(); ++row) {
            if (img.getData()[(row * img.getWidth() + col) * 4 + 3] <= 128) continue;
            float y = b.y + img.getHeight() * 0.5f - row;
            if (!any) high = y;
            low = y;
            any = true;
        }
        return any;
    }

    eng::Armature* m_armature = nullptr;
};

TEST_F(DressContentTest, ExportHasEveryBoneTheSceneUses) {
    for (const char* bone : {"make", "top", "buttom", "dress1", "dress2", "hair", "model", "bag",
                             "shoes", "glove", "headwear", "jewellery"}) {
        eng::Bone* b = m_armature->getBone(bone);
        ASSERT_NE(b, nullptr) << bone;
        EXPECT_EQ(b->getDisplayIndex(), 0) << bone;
        EXPECT_NE(b->getDisplayRenderNode(), nullptr) << bone;
    }
    // The makeup canvas the makeup scene composes is 61 x 63.
    eng::Size make = exportedSize("make");
    EXPECT_EQ(make.width, 61);
    EXPECT_EQ(make.height, 63);
    // The jewellery picture it composes is 65 x 92, centred on the face.
    eng::Size jewellery = exportedSize("jewellery");
    EXPECT_EQ(jewellery.width, 65);
    EXPECT_EQ(jewellery.height, 92);
    EXPECT_EQ(m_armature->getBone("jewellery")->getPosition(), m_armature->getBone("make")->getPosition());
}

TEST_F(DressContentTest, EveryItemPictureHasItsBonesPictureSize) {
    struct Picture {
        std::string path;
        std::string bone;
    };
    std::vector<Picture> pictures;
    for (const Category& c : kCategories) {
        for (int i = 0; i < c.count; ++i) {
            if (std::string(c.name) == "dress") {
                pictures.push_back({format("content/dress/%s/%d_0.png", c.name, i), "dress1"});
                pictures.push_back({format("content/dress/%s/%d_1.png", c.name, i), "dress2"});
            } else {
                pictures.push_back({format("content/dress/%s/%d.png", c.name, i), c.name});
            }
        }
    }
    for (int model = 2; model <= 4; ++model) {  // the other models' own looks
        pictures.push_back({format("content/dress/model_%d.png", model), "model"});
        pictures.push_back({format("content/dress/hair/%d.png", model), "hair"});
        pictures.push_back({format("content/dress/bag/%d.png", model), "bag"});
    }
    for (const Picture& p : pictures) {
        eng::Image img;
        ASSERT_TRUE(load(p.path, img)) << p.path;
        eng::Size want = exportedSize(p.bone);
        EXPECT_EQ(img.getWidth(), int(want.width)) << p.path << " on bone " << p.bone;
        EXPECT_EQ(img.getHeight(), int(want.height)) << p.path << " on bone " << p.bone;
    }
}

TEST_F(DressContentTest, IconsFitAGridCellAndShowSomething) {
    const int kCell = 120;  // the dress adapter's item size
    for (const Category& c : kCategories) {
        for (int i = 0; i < c.count; ++i) {
            std::string path = format("content/dress/%s/icon/%d.png", c.name, i);
            eng::Image img;
            ASSERT_TRUE(load(path, img)) << path;
            EXPECT_LE(img.getWidth(), kCell) << path;
            EXPECT_LE(img.getHeight(), kCell) << path;
            int opaque = 0;
            const uint8_t* px = img.getData();
            for (int k = 0; k < img.getWidth() * img.getHeight(); ++k) opaque += px[k * 4 + 3] > 200;
            // Not an empty or speck-sized icon: at least a twentieth of it is drawn
            // (thin items such as leggings fill little more than that).
            EXPECT_GT(opaque, img.getWidth() * img.getHeight() / 20) << path;
        }
    }
}

TEST_F(DressContentTest, EveryModelsFaceLiesUnderTheMakeupBone) {
    eng::Bone* model = m_armature->getBone("model");
    eng::Bone* make = m_armature->getBone("make");
    ASSERT_TRUE(model && make);
    const eng::Vec2 m = model->getPosition();
    const eng::Vec2 c = make->getPosition();
    // Points of the face, in units from the makeup centre (y up): the centre,
    // both eyes, both cheeks, the lips and near the chin. The makeup picture
    // is 61 x 63, so all of them are inside it too.
    const std::vector<eng::Vec2> facePoints = {{0, 0},     {-11, 1.5}, {11, 1.5}, {-15, -9},
                                               {15, -9},   {0, -18},   {0, -27},  {-24, 4},
                                               {24, 4}};
    for (int id = 1; id <= 4; ++id) {
        std::string path = format("content/dress/model_%d.png", id);
        eng::Image img;
        ASSERT_TRUE(load(path, img)) << path;
        for (const eng::Vec2& f : facePoints) {
            // Armature point -> picture pixel (anchor at the centre, row 0 on top).
            float x = c.x + f.x - m.x + img.getWidth() * 0.5f;
            float y = img.getHeight() * 0.5f - (c.y + f.y - m.y);
            int col = int(x), row = int(y);
            ASSERT_TRUE(col >= 0 && row >= 0 && col < img.getWidth() && row < img.getHeight()) << path;
            int alpha = img.getData()[(row * img.getWidth() + col) * 4 + 3];
            EXPECT_EQ(alpha, 255) << path << " has no face at (" << f.x << ", " << f.y << ")";
        }
    }
}

TEST_F(DressContentTest, DressHalvesOverlapAtTheWaist) {
    // The bodice must reach below the top of the skirt, or a strip of skin
    // shows between the halves of one dress. Checked at the middle and at
    // both sides of the waist.
    for (int i = 0; i < 10; ++i) {
        eng::Image upper, lower;
        ASSERT_TRUE(load(format("content/dress/dress/%d_0.png", i), upper));
        ASSERT_TRUE(load(format("content/dress/dress/%d_1.png", i), lower));
        for (float x : {-18.f, 0.f, 18.f}) {
            float upLow = 0, upHigh = 0, lowLow = 0, lowHigh = 0;
            ASSERT_TRUE(drawnSpan(upper, "dress1", x, upLow, upHigh)) << "dress " << i;
            ASSERT_TRUE(drawnSpan(lower, "dress2", x, lowLow, lowHigh)) << "dress " << i;
            EXPECT_LT(upLow, lowHigh - 2) << "dress " << i << " at x " << x;
        }
    }
}

TEST_F(DressContentTest, HairAndHeadwearLeaveTheFaceFree) {
    // Eyes, nose and lips stay visible whatever she wears on her head.
    eng::Vec2 c = m_armature->getBone("make")->getPosition();
    const std::vector<eng::Vec2> features = {{-11, 1.5}, {11, 1.5}, {0, -8.4}, {0, -18.4}};
    for (const Category& cat : kCategories) {
        std::string name = cat.name;
        if (name != "hair" && name != "headwear") continue;
        for (int i = 0; i < cat.count; ++i) {
            std::string path = format("content/dress/%s/%d.png", cat.name, i);
            eng::Image img;
            ASSERT_TRUE(load(path, img)) << path;
            for (const eng::Vec2& f : features) {
                int a = alphaAt(img, name, eng::Vec2(c.x + f.x, c.y + f.y));
                EXPECT_LT(a, 40) << path << " covers the face at (" << f.x << ", " << f.y << ")";
            }
        }
    }
}

TEST_F(DressContentTest, TheEngineDrawsTheGirlWhereHerPicturesPlaceHer) {
    // The armature at the centre of a 640 x 960 screen, as the dress-up scene
    // places it: the face centre shows the body picture's own pixel, the
    // chest the exported dress's bodice.
    eng::Scene* scene = eng::Scene::create();
    m_armature->setPosition(eng::Vec2(320, 480));
    scene->addChild(m_armature);
    runScene(scene);

    struct Probe {
        const char* bone;
        const char* picture;
        eng::Vec2 offsetFromFace;
    };
    const Probe probes[] = {
        {"model", "content/dress/model_1.png", {0, 0}},
        {"model", "content/dress/model_1.png", {-15, -9}},
        {"dress1", "content/dress/dress/0_0.png", {0, -90}},
    };
    eng::Vec2 face = m_armature->getBone("make")->getPosition();
    for (const Probe& p : probes) {
        eng::Image img;
        ASSERT_TRUE(load(p.picture, img));
        eng::Vec2 a(face.x + p.offsetFromFace.x, face.y + p.offsetFromFace.y);
        eng::Vec2 b = m_armature->getBone(p.bone)->getPosition();
        int col = int(a.x - b.x + img.getWidth() * 0.5f);
        int row = int(img.getHeight() * 0.5f - (a.y - b.y));
        const uint8_t* want = img.getData() + (row * img.getWidth() + col) * 4;
        ASSERT_EQ(want[3], 255) << p.picture;
        eng::Color4B got = screenPixel(int(320 + a.x), int(480 + a.y));
        EXPECT_NEAR(got.r, want[0], 8) << p.picture << " at " << a.x << ", " << a.y;
        EXPECT_NEAR(got.g, want[1], 8) << p.picture << " at " << a.x << ", " << a.y;
        EXPECT_NEAR(got.b, want[2], 8) << p.picture << " at " << a.x << ", " << a.y;
    }
}

}  // namespace
