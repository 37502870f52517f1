// The armature exports load with the bones and animations the scenes use
// and every display picture decodes; the spa tool table parses, uses every
// type and data word of the spa tools on bones that all four spa models
// have, and names pictures that exist; the particle files load with their
// own pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ContentPaths.h"
#include "EngineFixture.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/PlistValue.h"
#include "engine/plist/PointText.h"
#include "engine/renderer/Image.h"
#include "engine/storage/FileUtils.h"

using namespace contentcheck;

namespace {

// The result is kept before the release, since the image must not be touched afterwards. The
// release runs whether or not decoding worked.
bool decodes(const std::string& path) {
    eng::Image* image = new eng::Image();
    const bool ok = image->initWithImageFile(path);
    image->release();
    return ok;
}

class ContentModels : public testsupport::EngineFixture {
protected:
    // The armature store is a singleton that outlives a single test. Emptying it here makes each
    // test load the exports it needs and keeps one test from passing on data another left behind.
    void TearDown() override {
        eng::ArmatureDataManager::getInstance()->removeAll();
        testsupport::EngineFixture::TearDown();
    }
};

TEST_F(ContentModels, ArmaturesHaveTheirBonesAndAnimations) {
    auto* store = eng::ArmatureDataManager::getInstance();
    for (const ArmatureFile& f : armatureFiles()) {
        SCOPED_TRACE(f.path);
        // A failed load or a null armature ends the test, as the checks below need the data. The
        // bone and animation checks only record a failure, so one run reports everything missing
        // from an export.
        ASSERT_TRUE(store->addArmatureFileInfo(f.path));
        auto data = store->getArmatureData(f.armature);
        ASSERT_NE(data, nullptr) << f.armature;
        // findBone answers an index, so 0 is a valid find and only a negative value means that the
        // bone is missing.
        for (const std::string& bone : f.bones) EXPECT_GE(data->findBone(bone), 0) << "bone " << bone;
        for (const std::string& anim : f.animations)
            EXPECT_NE(data->findAnimation(anim), nullptr) << "animation " << anim;
        // Goes through all bones of the export, not just those listed in f.bones, so a broken
        // picture on an unlisted bone fails too.
        for (const auto& bone : data->bones)
            for (const auto& display : bone.displays)
                EXPECT_TRUE(decodes(display.image)) << bone.name << ": " << display.image;
    }
}

struct Tool {
    std::string defaultImg, selectImg, useImg, bone, type, data, dragPoint, responsePoint;
};

// Returns one inner list per shelf page. An unreadable file or a root that is not an array gives
// no pages, which the caller's check on the page count turns into a failure.
std::vector<std::vector<Tool>> readToolTable() {
    eng::PlistValue root;
    std::vector<std::vector<Tool>> pages;
    if (!eng::readPlistFile("content/spa/ToolConfig.plist", root) || !root.isArray()) return pages;
    // A missing key reads as empty text, the same as a key with an empty value.
    auto text = [](const eng::PlistValue& dict, const char* key) {
        const eng::PlistValue* v = dict.find(key);
        return v ? v->asString() : std::string();
    };
    for (size_t p = 0; p < root.size(); ++p) {
        std::vector<Tool> page;
        const eng::PlistValue& tools = root.at(p);
        // A page that is not an array is read as empty but still added, so the test reports it
        // instead of silently skipping it.
        for (size_t t = 0; tools.isArray() && t < tools.size(); ++t) {
            const eng::PlistValue& d = tools.at(t);
            // The values must follow the field order of Tool: all are strings, so a swapped pair
            // would still compile. The key "name" fills the field bone.
            page.push_back({text(d, "defaultImg"), text(d, "selectImg"), text(d, "useImg"), text(d, "name"),
                            text(d, "type"), text(d, "data"), text(d, "dragPoint"), text(d, "responsePoint")});
        }
        pages.push_back(page);
    }
    return pages;
}

TEST_F(ContentModels, SpaToolTableCoversEveryToolKind) {
    const auto pages = readToolTable();
    ASSERT_GE(pages.size(), 2u) << "the shelf should have several pages";
    std::set<std::string> types, data;
    auto* store = eng::ArmatureDataManager::getInstance();
    // All four models are loaded before the table is read, so each painting tool can be checked
    // against every one of them.
    std::vector<std::shared_ptr<const eng::ArmatureData>> models;
    for (int n = 1; n <= 4; ++n) {
        char path[128];
        std::snprintf(path, sizeof path, "studio/animation/spa/model_%d/ZEVA204_SPA_%d.ExportJson", n, n);
        ASSERT_TRUE(store->addArmatureFileInfo(path));
        models.push_back(store->getArmatureData(format("ZEVA204_SPA_%d", n)));
        ASSERT_NE(models.back(), nullptr);
    }
    for (const auto& page : pages) {
        EXPECT_FALSE(page.empty());
        for (const Tool& t : page) {
            SCOPED_TRACE(t.defaultImg + " (" + t.type + "/" + t.data + ")");
            types.insert(t.type);
            data.insert(t.data);
            EXPECT_TRUE(decodes(t.defaultImg));
            // selectImg and useImg may be left empty; defaultImg may not, as it is decoded
            // unconditionally above.
            if (!t.selectImg.empty()) {
                EXPECT_TRUE(decodes(t.selectImg));
            }
            if (!t.useImg.empty()) {
                EXPECT_TRUE(decodes(t.useImg));
            }
            // Both points are required, and one that does not parse ends the whole test.
            // Coordinates are fractions with both ends allowed: {0.5,1} passes, {0.5,1.2} fails.
            for (const std::string* point : {&t.dragPoint, &t.responsePoint}) {
                eng::Vec2 v;
                ASSERT_TRUE(eng::parsePointText(*point, v)) << "'" << *point << "' is not a {x,y} point";
                EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) << *point;
            }
            // The comparison is exact, so a "shampoo_erase" tool does not count as painting and
            // its bone is not looked up.
            const bool paints = t.type == "brush" || t.type == "erase";
            if (paints) {
                for (const auto& model : models) EXPECT_GE(model->findBone(t.bone), 0) << model->name << " lacks " << t.bone;
            }
            if (t.type == "brush") {
                // The brush picture is formed from the bone name: bone "eye" needs
                // content/spa/eye_brush.png.
                EXPECT_TRUE(decodes(format("content/spa/%s_brush.png", t.bone)));
            }
        }
    }
    // Checks one direction only: each listed word must occur at least once, while a type or data
    // word not listed here passes unnoticed.
    for (const char* type : {"brush", "erase", "shampoo", "shampoo_erase", "hairdryer"})
        EXPECT_TRUE(types.count(type)) << "no tool of type " << type;
    for (const char* word : {"eye", "water", "hairdryer", "cleansingmilk", "acnecream", "scrubcream", "mask",
                             "powder", "shampoo", "acneneedle", "tweezers"})
        EXPECT_TRUE(data.count(word)) << "no tool with data " << word;
}

TEST_F(ContentModels, ParticleFilesLoadWithTheirPictures) {
    for (const std::string& path : particleFiles()) {
        eng::ParticleSystem* system = eng::ParticleSystem::create(path);
        ASSERT_NE(system, nullptr) << path;
        // Loading alone is not enough: a system can be created and still draw the soft dot in
        // place of its own picture.
        EXPECT_FALSE(system->isUsingSoftDot()) << path << " lost its particle picture";
    }
}

}  // namespace
