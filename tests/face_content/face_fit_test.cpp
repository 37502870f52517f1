// Fit checks of the generated spa and makeup content, loaded with the
// engine's own loaders: every bone the spa tool table names exists in all
// four spa armatures, the table uses every tool type and data word the spa
// scene acts on, each tool's working tip lies on the tool, the pre-filled
// and brush pictures of a bone line up and stay on the face, and the makeup
// pictures of a category share one size and sit on the face where they
// belong (lips on the lips, nothing on the eyeballs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/PointText.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Node.h"

namespace {

// Compares picture files with the armatures that display them. Armatures and the tool table come
// in through the engine's loaders, pictures are decoded to raw pixels, and single alpha values are
// sampled at points converted from bone space, where y goes up, to image rows, which go down. The
// fixture keeps every armature it loads until the end of the test, so bones and their render nodes
// can be used freely meanwhile. Sampling outside a picture never counts as paint, which lets the
// checks probe near and past the edges.
std::string format(const char* pattern, const std::string& a, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, a.c_str(), n);
    return buf;
}

// The number is passed twice so that one helper serves patterns with one or two %d; snprintf
// ignores a surplus argument. The spa export path uses both, the armature name only the first.
// Results longer than 255 characters would be cut.
std::string format(const char* pattern, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, n, n);
    return buf;
}

// Alpha of one pixel, with row 0 at the top and four bytes per pixel, alpha last. Outside the
// picture it gives -1, below every real alpha: a search for the maximum ignores it, a "less than"
// test treats it as see-through, and an "equals 0" test fails on it.
int alpha(const eng::Image& img, int col, int row) {
    if (col < 0 || row < 0 || col >= img.getWidth() || row >= img.getHeight()) return -1;
    return img.getData()[(row * img.getWidth() + col) * 4 + 3];
}

// The froth, brush and erase bones of the spa scene.
const std::vector<std::string> kEraseBones = {"hubble_bubble", "mask_2", "mask_1", "retina",
                                              "needle_1", "needle_2", "clamp"};

// One row of the tool table. It is filled by position in toolTable(), so the order of the fields
// matters. The points drag and response are fractions of the useImg picture, from 0 to 1 with y
// up.
struct Tool {
    std::string defaultImg, selectImg, useImg, bone, type, data;
    eng::Vec2 drag, response;
};

class FaceContentTest : public testsupport::EngineFixture {
protected:
    // The armatures are released before the shared armature data is dropped, and both before the
    // base fixture shuts down. The data manager is a singleton, so whatever stayed in it would be
    // seen by the next test.
    void TearDown() override {
        for (eng::Armature* a : m_armatures) a->release();
        eng::ArmatureDataManager::getInstance()->removeAll();
        EngineFixture::TearDown();
    }

    // Registers the export file, then builds the armature by name. Either step may fail and give
    // null, which callers assert on.
    eng::Armature* load(const std::string& exportPath, const std::string& name) {
        if (!eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(exportPath)) return nullptr;
        eng::Armature* a = eng::Armature::create(name);
        if (a) {
            // This reference belongs to m_armatures and is paired with the release in TearDown, so
            // callers must not release the result themselves.
            a->retain();
            m_armatures.push_back(a);
        }
        return a;
    }

    eng::Armature* spa(int model) {
        return load(format("studio/animation/spa/model_%d/ZEVA204_SPA_%d.ExportJson", model), format("ZEVA204_SPA_%d", model));
    }

    eng::Armature* makeup() { return load("studio/animation/makeup/ZEVA204_makeup.ExportJson", "ZEVA204_makeup"); }

    static std::vector<std::vector<Tool>> toolTable() {
        std::vector<std::vector<Tool>> pages;
        eng::PlistValue root;
        // A file that cannot be read gives an empty table, over which the picture test would loop
        // zero times; the page count asserted in the table test is what reports it.
        if (!eng::readPlistFile("content/spa/ToolConfig.plist", root)) return pages;
        for (size_t p = 0; p < root.size(); ++p) {
            std::vector<Tool> page;
            const eng::PlistValue& list = root.at(p);
            for (size_t i = 0; i < list.size(); ++i) {
                // The bone a tool works on is stored under the key "name", and the two points are
                // stored as text, which has to be parsed.
                const eng::PlistValue& d = list.at(i);
                page.push_back({d["defaultImg"].asString(), d["selectImg"].asString(), d["useImg"].asString(),
                                d["name"].asString(), d["type"].asString(), d["data"].asString(),
                                eng::pointFromString(d["dragPoint"].asString()),
                                eng::pointFromString(d["responsePoint"].asString())});
            }
            pages.push_back(page);
        }
        return pages;
    }

    std::vector<eng::Armature*> m_armatures;
};

TEST_F(FaceContentTest, ToolTableUsesEveryTypeAndDataWordOnBonesOfAllFourModels) {
    auto pages = toolTable();
    ASSERT_GE(pages.size(), 2u);
    // Gathered over all pages, so one tool per type or word is enough. The check runs one way: a
    // word in the table that is missing from the lists below goes unnoticed.
    std::set<std::string> types, words;
    for (int model = 1; model <= 4; ++model) {
        eng::Armature* a = spa(model);
        ASSERT_NE(a, nullptr) << model;
        EXPECT_NE(a->getArmatureData()->findAnimation("hair"), nullptr) << model;
        for (const auto& page : pages) {
            ASSERT_FALSE(page.empty());
            for (const Tool& t : page) {
                EXPECT_NE(a->getBone(t.bone), nullptr) << "model " << model << " lacks bone " << t.bone;
                types.insert(t.type);
                words.insert(t.data);
            }
        }
    }
    for (const char* type : {"brush", "erase", "shampoo", "shampoo_erase", "hairdryer"})
        EXPECT_TRUE(types.count(type)) << "no tool of type " << type;
    for (const char* word : {"eye", "water", "hairdryer", "cleansingmilk", "acnecream", "scrubcream", "mask",
                             "powder", "shampoo", "acneneedle", "tweezers"})
        EXPECT_TRUE(words.count(word)) << "no tool with data " << word;
}

TEST_F(FaceContentTest, EveryToolsPicturesLoadAndItsTipLiesOnTheTool) {
    for (const auto& page : toolTable()) {
        for (const Tool& t : page) {
            eng::Image def, sel, use;
            ASSERT_TRUE(def.initWithImageFile(t.defaultImg)) << t.defaultImg;
            ASSERT_TRUE(sel.initWithImageFile(t.selectImg)) << t.selectImg;
            ASSERT_TRUE(use.initWithImageFile(t.useImg)) << t.useImg;
            // The shelf is 170 units high: a resting tool fits on it.
            EXPECT_LE(def.getHeight(), 170) << t.defaultImg;
            for (const eng::Vec2& p : {t.drag, t.response}) {
                ASSERT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << t.useImg;
                // Normalised point (y up) -> pixel (row 0 on top); something of
                // the tool is drawn within 4 pixels of it.
                int col = int(p.x * use.getWidth()), row = int((1 - p.y) * use.getHeight());
                // For example, (0.25, 0.75) on a 200 x 100 picture is column 50, row 25. A y of 0
                // gives the row just below the last one; alpha() returns -1 there, and the window
                // still reaches up into the picture.
                int best = 0;
                for (int dy = -4; dy <= 4; ++dy)
                    for (int dx = -4; dx <= 4; ++dx) best = std::max(best, alpha(use, col + dx, row + dy));
                EXPECT_GT(best, 128) << t.useImg << " has nothing at (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

TEST_F(FaceContentTest, MakeupToolsPaintWithTheirDrawnTip) {
    // The scene fixes each tool's response point; the picture must put the
    // tip of the brush, pen, wand or bullet there.
    const std::vector<std::pair<std::string, eng::Vec2>> tools = {
        {"eye_shadow", {0.14f, 0.46f}}, {"eyeliner", {0.f, 1.f}}, {"eyelash", {0.f, 0.9f}},
        {"blusher", {0.4f, 0.6f}},      {"lipstick", {0.f, 1.f}}};
    // A point such as (0, 1) is the top left pixel, so just the quarter of the window that lies
    // inside the picture can find paint there.
    for (const auto& t : tools) {
        eng::Image img;
        std::string path = "content/makeup/" + t.first + ".png";
        ASSERT_TRUE(img.initWithImageFile(path)) << path;
        int col = int(t.second.x * img.getWidth()), row = int((1 - t.second.y) * img.getHeight());
        int best = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) best = std::max(best, alpha(img, col + dx, row + dy));
        EXPECT_GT(best, 128) << path << " has no tip at its response point";
    }
}

TEST_F(FaceContentTest, PrefilledAndBrushPicturesLineUpAndStayOnTheFace) {
    // A brush tool on a pre-filled bone paints its brush picture as the target
    // of the pre-filled canvas, centred in it: both must have one size.
    for (const std::string& bone : {std::string("hubble_bubble"), std::string("mask_2")}) {
        eng::Image erase, brush;
        ASSERT_TRUE(erase.initWithImageFile("content/spa/" + bone + "_erase.png"));
        ASSERT_TRUE(brush.initWithImageFile("content/spa/" + bone + "_brush.png"));
        EXPECT_EQ(erase.getWidth(), brush.getWidth()) << bone;
        EXPECT_EQ(erase.getHeight(), brush.getHeight()) << bone;
    }
    for (int model = 1; model <= 4; ++model) {
        eng::Armature* a = spa(model);
        ASSERT_NE(a, nullptr);
        eng::Bone* face = a->getBone("face");
        ASSERT_TRUE(face && face->getDisplayRenderNode());
        eng::Image faceImg;
        ASSERT_TRUE(faceImg.initWithImageFile(format("content/spa/model_%d/face.png", model)));
        eng::Node* faceNode = face->getDisplayRenderNode();
        // The face is placed by its own anchor, whereas the overlays are taken as centred on their
        // bones, so the two conversions below differ.
        eng::Vec2 faceAnchor = faceNode->getAnchorPoint();
        eng::Vec2 facePos = face->getPosition();
        for (const std::string& bone : kEraseBones) {
            eng::Bone* b = a->getBone(bone);
            ASSERT_NE(b, nullptr) << bone;
            ASSERT_NE(b->getDisplayRenderNode(), nullptr) << bone;
            eng::Image img;
            ASSERT_TRUE(img.initWithImageFile("content/spa/" + bone + "_erase.png"));
            // The size the armature shows for the bone has to match the picture file, or the pixel
            // positions worked out below would not be the ones seen on screen.
            EXPECT_EQ(int(b->getDisplayRenderNode()->getContentSize().width), img.getWidth()) << bone;
            // Every visible pixel of the overlay lies over the girl's face.
            int spilled = 0, shown = 0;
            // Every second row and column is sampled, a quarter of the pixels, which keeps four
            // models times seven overlays affordable.
            for (int row = 0; row < img.getHeight(); row += 2) {
                for (int col = 0; col < img.getWidth(); col += 2) {
                    // Faint pixels, below a quarter of full alpha, do not count as visible, so a
                    // soft fringe may reach past the face.
                    if (alpha(img, col, row) < 64) continue;
                    ++shown;
                    // Picture pixel to armature space: with the bone at x 10 and a picture 100
                    // wide, column 0 is at x -40. The row is subtracted because y goes up.
                    float x = b->getPosition().x + col - img.getWidth() * 0.5f;
                    float y = b->getPosition().y + img.getHeight() * 0.5f - row;
                    // Armature space back to a pixel of the face: with the face at x 0, 400 wide
                    // and anchored at 0.5, x -40 is column 160.
                    int fc = int(x - facePos.x + faceAnchor.x * faceImg.getWidth());
                    int fr = int(faceImg.getHeight() * (1 - faceAnchor.y) - (y - facePos.y));
                    // The face must be almost opaque here. A point beyond the face picture gives
                    // -1 and so counts as spilled too.
                    if (alpha(faceImg, fc, fr) < 200) ++spilled;
                }
            }
            // Without this an entirely transparent overlay would pass, since nothing visible can
            // spill.
            EXPECT_GT(shown, 0) << bone << " shows nothing";
            EXPECT_EQ(spilled, 0) << bone << " spills off the face of model " << model;
        }
    }
}

TEST_F(FaceContentTest, MakeupCategoriesShareACentreAndPaintInPlace) {
    eng::Armature* a = makeup();
    ASSERT_NE(a, nullptr);
    for (const char* bone : {"spa_makeup", "hair_makeup", "model", "eye", "earring", "necklace"})
        EXPECT_NE(a->getBone(bone), nullptr) << bone;
    struct Category {
        std::string name;
        int count;
    };
    const std::vector<Category> painted = {
        {"eye_shadow", 20}, {"eyeliner", 6}, {"eyelash", 34}, {"blusher", 14}, {"lipstick", 17}};
    // The eye shadow bone sets the shared centre; the other categories must match it exactly,
    // because the face points below are offsets from it.
    eng::Bone* first = a->getBone("eye_shadow");
    ASSERT_NE(first, nullptr);
    const eng::Vec2 centre = first->getPosition();
    // Face points relative to the shared centre, y up: a pupil, the lips, a cheek.
    const eng::Vec2 pupil(-72, 6), lips(0, -120), cheek(100, -60);
    for (const Category& c : painted) {
        eng::Bone* b = a->getBone(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->getPosition().x, centre.x) << c.name;
        EXPECT_EQ(b->getPosition().y, centre.y) << c.name;
        eng::Image zero;
        // Picture 0 is the yardstick for its category: its size is checked once, and each later
        // picture must equal it.
        ASSERT_TRUE(zero.initWithImageFile(format("content/makeup/%s/%d.png", c.name, 0)));
        // Composed at scale 0.153 into a 61 x 63 picture.
        EXPECT_NEAR(zero.getWidth() * 0.153, 61, 1.5) << c.name;
        EXPECT_NEAR(zero.getHeight() * 0.153, 63, 1.5) << c.name;
        for (int i = 0; i < c.count; ++i) {
            std::string path = format("content/makeup/%s/%d.png", c.name, i);
            eng::Image img;
            ASSERT_TRUE(img.initWithImageFile(path)) << path;
            ASSERT_EQ(img.getWidth(), zero.getWidth()) << path;
            ASSERT_EQ(img.getHeight(), zero.getHeight()) << path;
            // Offset from the picture's centre to a pixel: in a 400 x 412 picture the pupil (-72,
            // 6) is column 128, row 200.
            auto at = [&](const eng::Vec2& p) {
                return alpha(img, int(img.getWidth() * 0.5f + p.x), int(img.getHeight() * 0.5f - p.y));
            };
            // Exactly 0 demands a point that is inside the picture and fully transparent, as a
            // point outside would give -1.
            EXPECT_EQ(at(pupil), 0) << path << " paints on the eye";
            if (c.name == "lipstick") {
                EXPECT_GT(at(lips), 200) << path;
            } else {
                EXPECT_EQ(at(lips), 0) << path;
            }
            if (c.name == "blusher") {
                // The bar is far lower than for the lips, so a translucent blush passes. Only one
                // cheek is sampled.
                EXPECT_GT(at(cheek), 60) << path;
            }
            eng::Image icon;
            ASSERT_TRUE(icon.initWithImageFile(format("content/makeup/%s/icon/%d.png", c.name, i)));
            EXPECT_LE(icon.getWidth(), 120);
        }
    }
}

TEST_F(FaceContentTest, SwappedMakeupPicturesKeepTheirBonesPictureSize) {
    eng::Armature* a = makeup();
    ASSERT_NE(a, nullptr);
    std::vector<std::pair<std::string, std::string>> pictures;  // path, bone
    for (int i = 0; i < 7; ++i) pictures.push_back({format("content/makeup/%s/%d.png", "eye", i), "eye"});
    for (int i = 0; i <= 6; ++i) {
        pictures.push_back({format("content/makeup/%s/%d.png", "earring", i), "earring"});
        pictures.push_back({format("content/makeup/%s/%d.png", "necklace", i), "necklace"});
    }
    for (int model = 1; model <= 4; ++model) {
        pictures.push_back({format("content/makeup/%d.png", model), "hair_makeup"});
        pictures.push_back({format("content/makeup/model_%d.png", model), "model"});
    }
    for (const auto& p : pictures) {
        eng::Bone* b = a->getBone(p.second);
        // Bone and render node are both checked before the sizes are read through them below.
        ASSERT_TRUE(b && b->getDisplayRenderNode()) << p.second;
        eng::Image img;
        ASSERT_TRUE(img.initWithImageFile(p.first)) << p.first;
        // The node's size comes from the armature, so equal sizes mean a picture can be swapped in
        // without its visible area changing. Whole pixels are compared because the node's size is
        // a float.
        EXPECT_EQ(img.getWidth(), int(b->getDisplayRenderNode()->getContentSize().width)) << p.first;
        EXPECT_EQ(img.getHeight(), int(b->getDisplayRenderNode()->getContentSize().height)) << p.first;
    }
}

}  // namespace

// The finishing powder is rosy glows and a few sparkles: no pale veil over
// the face, which on the darker skin tones reads as a grey band.
TEST_F(FaceContentTest, FinishingPowderLaysNoPaleVeil) {
    eng::Image powder;
    ASSERT_TRUE(powder.initWithImageFile("content/spa/powder_brush.png"));
    int shown = 0, pale = 0;
    for (int row = 0; row < powder.getHeight(); ++row) {
        for (int col = 0; col < powder.getWidth(); ++col) {
            const uint8_t* p = powder.getData() + (size_t(row) * powder.getWidth() + col) * 4;
            if (p[3] < 16) continue;
            ++shown;
            // Translucent and nearly white: a veil, not a sparkle's core.
            int least = std::min({p[0], p[1], p[2]});
            if (powder.isPremultiplied()) least = least * 255 / p[3];
            pale += p[3] < 160 && least > 225;
        }
    }
    ASSERT_GT(shown, 0);
    EXPECT_LE(pale * 20, shown) << pale << " of " << shown << " pixels are a pale veil";
}
