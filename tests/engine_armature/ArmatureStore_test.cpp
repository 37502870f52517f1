// The armature data store: registration counted per path, creation by name,
// and how unusable export files are reported.
#include <fstream>

#include "EngineFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/storage/FileUtils.h"

using namespace eng;

namespace {

const char* const kRig = "armature/rig.ExportJson";

// Starts every test with the test data folder on the search path but no file registered, so a test
// registers what it needs and can rely on counts beginning at 0.
class ArmatureStoreTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(SALON_TEST_DATA_DIR);
    }
    void TearDown() override {
        // The store is a singleton and several tests end with files still registered; without this
        // their counts and armature names would carry over into the next test.
        ArmatureDataManager::getInstance()->removeAll();
        EngineFixture::TearDown();
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string dir = testsupport::makeTempDir("armature");
        FileUtils::getInstance()->addSearchPath(dir);  // the file is content
        const std::string path = dir + "/" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the caller hands its path to the store.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    ArmatureDataManager* store() { return ArmatureDataManager::getInstance(); }
};

}  // namespace

// Follows one path's count through 0, 2, 1, 0 and a surplus removal that must leave it at 0
// instead of going negative. Creating an armature from the file works exactly while the count is
// above zero.
TEST_F(ArmatureStoreTest, RegistrationIsCountedPerPath) {
    EXPECT_EQ(store()->getFileRefCount(kRig), 0);
    ASSERT_TRUE(store()->addArmatureFileInfo(kRig));
    ASSERT_TRUE(store()->addArmatureFileInfo(kRig));
    EXPECT_EQ(store()->getFileRefCount(kRig), 2);

    store()->removeArmatureFileInfo(kRig);
    EXPECT_EQ(store()->getFileRefCount(kRig), 1);
    EXPECT_NE(Armature::create("TestRig"), nullptr) << "one registration is still held";

    store()->removeArmatureFileInfo(kRig);
    EXPECT_EQ(store()->getFileRefCount(kRig), 0);
    EXPECT_EQ(Armature::create("TestRig"), nullptr);

    store()->removeArmatureFileInfo(kRig);  // one too many: harmless, logged
    EXPECT_EQ(store()->getFileRefCount(kRig), 0);
    EXPECT_TRUE(logContains("not registered"));

    ASSERT_TRUE(store()->addArmatureFileInfo(kRig)) << "registering again reads the file again";
    // Plain is another armature of the same export, so registering again has to bring back the
    // file's other definitions as well as TestRig.
    EXPECT_NE(Armature::create("Plain"), nullptr);
}

TEST_F(ArmatureStoreTest, UnknownArmatureIsNull) {
    ASSERT_TRUE(store()->addArmatureFileInfo(kRig));
    EXPECT_EQ(Armature::create("ZEVA204_SPA_9"), nullptr);
    EXPECT_TRUE(logContains("ZEVA204_SPA_9"));
    Armature* rig = Armature::create("TestRig");
    ASSERT_NE(rig, nullptr);
    // An unknown bone is a null result on a valid armature, so callers have to check the pointer
    // before using it.
    EXPECT_EQ(rig->getBone("no_such_bone"), nullptr);
    EXPECT_EQ(rig->getBone("arm")->getName(), "arm");
}

TEST_F(ArmatureStoreTest, UnusableFilesAreRefusedWithTheirPath) {
    // The name serves as file name, trace label and expected log text; the problem is a fragment
    // of the reason that must be logged.
    struct Case { const char* name; const char* text; const char* problem; };
    // One way to fail per case: an object that is never closed, version 7 where the accepted files
    // written here say 1, a bone whose parent "b" is not declared before it, and a file of no
    // bytes.
    const Case cases[] = {
        {"truncated.ExportJson", "{\"format\": \"salon-armature\"", "malformed JSON"},
        {"version.ExportJson", R"({"format": "salon-armature", "version": 7, "armatures": []})", "version"},
        {"orphan.ExportJson",
         R"({"format": "salon-armature", "version": 1, "armatures": [{"name": "X", "bones": [{"name": "a", "parent": "b"}]}]})",
         "not an earlier bone"},
        {"empty.ExportJson", "", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile(c.name, c.text);
        EXPECT_FALSE(store()->addArmatureFileInfo(path));
        EXPECT_EQ(store()->getFileRefCount(path), 0) << "a refused file is not counted";
        EXPECT_TRUE(logContains(c.name)) << "the log names the file";
        EXPECT_TRUE(logContains(c.problem));
    }
    EXPECT_FALSE(store()->addArmatureFileInfo("armature/missing.ExportJson"));
    EXPECT_TRUE(logContains("armature/missing.ExportJson: file not found"));
    // X is the armature of the orphan case, so a null here shows that a refused file leaves none
    // of its definitions in the store.
    EXPECT_EQ(Armature::create("X"), nullptr);
}

TEST_F(ArmatureStoreTest, BrokenBoneIsSkippedAndLogged) {
    // The scale of "bad" is a string where a number belongs. That costs only the one bone: the
    // file still registers and "good" is usable, whereas an unresolved parent gets the whole file
    // refused.
    const std::string path = writeFile("partial.ExportJson", R"({"format": "salon-armature", "version": 1,
        "armatures": [{"name": "Partial", "bones": [{"name": "good"}, {"name": "bad", "scale": "2"}]}]})");
    ASSERT_TRUE(store()->addArmatureFileInfo(path));
    EXPECT_TRUE(logContains("partial.ExportJson"));
    EXPECT_TRUE(logContains("skipped"));
    Armature* a = Armature::create("Partial");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->getBone("good"), nullptr);
    EXPECT_EQ(a->getBone("bad"), nullptr);
}

TEST_F(ArmatureStoreTest, ArmatureOutlivesItsFile) {
    ASSERT_TRUE(store()->addArmatureFileInfo(kRig));
    Armature* rig = Armature::create("TestRig");
    ASSERT_NE(rig, nullptr);
    // Holds a reference of the test's own until the release at the end, so the armature stays
    // valid throughout.
    rig->retain();
    // Scenes unregister their export in their destructor, before their
    // children (the armature) are released.
    store()->removeArmatureFileInfo(kRig);
    // The movement is started only after the store has dropped the file, so the armature must
    // reach its animation data without looking it up in the store.
    rig->getAnimation()->play("wave");
    rig->getAnimation()->update(0.1f);
    EXPECT_EQ(rig->getAnimation()->getCurrentMovementID(), "wave");
    EXPECT_NE(rig->getBone("hand"), nullptr);
    rig->release();
}

TEST_F(ArmatureStoreTest, NewestFileDefiningANameWins) {
    ASSERT_TRUE(store()->addArmatureFileInfo(kRig));
    const std::string other = writeFile("other.ExportJson", R"({"format": "salon-armature", "version": 1,
        "armatures": [{"name": "Plain", "bones": [{"name": "replacement"}]}]})");
    ASSERT_TRUE(store()->addArmatureFileInfo(other));
    // Both files define Plain; finding the bone "replacement" shows that the definition registered
    // last was used.
    EXPECT_NE(Armature::create("Plain")->getBone("replacement"), nullptr);
    // Removing the newer file must uncover the older definition, not delete the name: Plain is
    // then built from the rig again, with its bone "only".
    store()->removeArmatureFileInfo(other);
    EXPECT_NE(Armature::create("Plain")->getBone("only"), nullptr);
}
