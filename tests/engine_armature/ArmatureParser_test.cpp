// The export-file reader on its own (no GL): what a good file yields, which
// faults reject the whole file, which only drop one element, and the pose
// arithmetic that bones and animations share.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/armature/data/ArmatureParser.h"
#include "engine/armature/data/ArmaturePose.h"

using namespace eng;

namespace {

// The binary open hands the parser the file's exact bytes. A file that cannot be opened gives an
// empty string instead of an error here, so the failure shows up later as a refused parse.
std::string readTestFile(const std::string& name) {
    std::ifstream in(std::string(SALON_TEST_DATA_DIR) + "/armature/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The argument is the inside of the list, without its brackets, so a caller can pass several
// armatures separated by commas, or entries that are not armatures at all.
std::string wrapArmatures(const std::string& armatures) {
    return R"({"format": "salon-armature", "version": 1, "armatures": [)" + armatures + "]}";
}

// One armature "A" with the given bone and animation lists.
std::string fileWith(const std::string& bones, const std::string& animations = "[]") {
    // Both arguments are complete JSON arrays, brackets included, unlike the bare list that
    // wrapArmatures takes. They are pasted in unchecked, so a deliberately broken element reaches
    // the parser as written.
    return wrapArmatures(R"({"name": "A", "bones": )" + bones + R"(, "animations": )" + animations + "}");
}

// Matches a fragment of any one message, so the case tables need only a telling word and not the
// full wording. With no problems reported the answer is false, which makes a silently dropped
// element fail its case.
bool anyProblemContains(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// Puts the problems on one line for failure messages, as in "first | second"; an empty list gives
// an empty string.
std::string joined(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& s : v) r += (r.empty() ? "" : " | ") + s;
    return r;
}

}  // namespace

TEST(ArmatureParser, ReadsValuesAndDefaults) {
    ArmatureFileData file;
    std::vector<std::string> problems;
    // Fatal on failure, because the lines below index into the parsed armatures and bones.
    ASSERT_TRUE(parseArmatureFile(readTestFile("rig.ExportJson"), file, problems)) << joined(problems);
    // A true result alone would not prove a clean read: the parser also returns true when it has
    // dropped single elements, and then lists them here.
    EXPECT_TRUE(problems.empty()) << joined(problems);
    ASSERT_EQ(file.armatures.size(), 2u);
    const ArmatureData& rig = *file.armatures[0];
    EXPECT_EQ(rig.name, "TestRig");
    ASSERT_EQ(rig.bones.size(), 4u);

    const BoneData& body = rig.bones[0];
    // -1 marks a root bone. Other values are positions in the same bones list, so the arm's 0
    // below means this bone and the 1 at bones[2] means the arm.
    EXPECT_EQ(body.parentIndex, -1);
    EXPECT_EQ(body.z, 0);
    EXPECT_EQ(body.scale, Vec2(1, 1));
    EXPECT_EQ(body.displays[0].anchor, Vec2(0.5f, 0.5f));

    const BoneData& arm = rig.bones[1];
    EXPECT_EQ(arm.parentIndex, 0);
    EXPECT_EQ(arm.position, Vec2(100, 0));
    EXPECT_FLOAT_EQ(arm.rotation, 90.f);
    EXPECT_EQ(arm.scale, Vec2(2, 1));
    EXPECT_EQ(arm.z, 2);
    ASSERT_EQ(arm.displays.size(), 2u);
    EXPECT_EQ(arm.displays[1].image, "armature/green_8x8.png");
    EXPECT_EQ(arm.displays[1].anchor, Vec2(0, 0));

    EXPECT_EQ(rig.bones[2].parentIndex, 1);
    EXPECT_EQ(rig.bones[2].displayIndex, -1) << "no displays: nothing shown by default";
    EXPECT_EQ(rig.findBone("slot"), 3);
    EXPECT_EQ(rig.findBone("nope"), -1);

    // Looked up by name, while the tracks inside an animation are looked up by bone index:
    // findTrack(1) is the track of the arm at bones[1].
    const AnimationData* wave = rig.findAnimation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->fps, 60.f);
    EXPECT_EQ(wave->frames, 20);
    EXPECT_FALSE(wave->loop);
    const TrackData* armTrack = wave->findTrack(1);
    ASSERT_NE(armTrack, nullptr);
    ASSERT_EQ(armTrack->keys.size(), 3u);
    // Display 0 is a valid choice, so a key needs this separate flag to say that it leaves the
    // display alone.
    EXPECT_FALSE(armTrack->keys[0].hasDisplay);
    EXPECT_FLOAT_EQ(armTrack->keys[0].opacity, 255.f);
    EXPECT_EQ(armTrack->keys[0].scale, Vec2(1, 1));
    EXPECT_TRUE(armTrack->keys[1].hasDisplay);
    EXPECT_EQ(armTrack->keys[1].display, 1);
    // A bone that the animation does not move has no track, so callers must expect null here.
    EXPECT_EQ(wave->findTrack(2), nullptr);
    ASSERT_NE(rig.findAnimation("spin"), nullptr);
    EXPECT_TRUE(rig.findAnimation("spin")->loop);
}

// These faults leave no usable file: text that does not parse, a wrong header, a bone whose parent
// is not listed before it, or a name used twice for bones or armatures. Compare
// SkipsOnlyTheBrokenElement, where the parse still succeeds.
TEST(ArmatureParser, RejectsWholeFile) {
    struct Case { const char* name; std::string text; const char* problem; };
    // In "parent was skipped" two rules meet. Bone "a" has text for z, which alone would only drop
    // that bone, but "b" names it as parent and no longer finds it among the earlier bones, so the
    // whole file is rejected.
    const Case cases[] = {
        {"empty text", "", "malformed JSON"},
        {"truncated", "{\"format\": \"salon-armature\", ", "malformed JSON"},
        {"invalid UTF-8", "{\"format\": \"\xff\xfe\"}", "malformed JSON"},
        {"top level array", "[1, 2]", "top level"},
        {"wrong format", R"({"format": "other", "version": 1, "armatures": []})", "format"},
        {"missing format", R"({"version": 1, "armatures": []})", "format"},
        {"newer version", R"({"format": "salon-armature", "version": 2, "armatures": []})", "version"},
        {"version as text", R"({"format": "salon-armature", "version": "1", "armatures": []})", "version"},
        {"no armatures", R"({"format": "salon-armature", "version": 1})", "armatures"},
        {"armatures not array", R"({"format": "salon-armature", "version": 1, "armatures": {}})", "armatures"},
        {"parent comes later", fileWith(R"([{"name": "a", "parent": "b"}, {"name": "b"}])"), "not an earlier bone"},
        {"parent missing", fileWith(R"([{"name": "a", "parent": "ghost"}])"), "not an earlier bone"},
        {"parent was skipped", fileWith(R"([{"name": "a", "z": "top"}, {"name": "b", "parent": "a"}])"),
         "not an earlier bone"},
        {"duplicate bone", fileWith(R"([{"name": "a"}, {"name": "a"}])"), "duplicate bone"},
        {"duplicate armature", wrapArmatures(R"({"name": "A", "bones": []}, {"name": "A", "bones": []})"),
         "duplicate armature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so the emptiness check below cannot be affected by an earlier
        // parse.
        ArmatureFileData file;
        std::vector<std::string> problems;
        EXPECT_FALSE(parseArmatureFile(c.text, file, problems));
        // A rejected file must hand back no armatures, even where, as with the duplicate armature,
        // a good one came first.
        EXPECT_TRUE(file.armatures.empty());
        EXPECT_TRUE(anyProblemContains(problems, c.problem)) << joined(problems);
    }
}

TEST(ArmatureParser, SkipsOnlyTheBrokenElement) {
    // Bones "ok" and "bad" (or animations "fine" and "bad"): the broken one
    // goes, the rest of the file loads.
    const std::string okBone = R"({"name": "ok"})";
    // Has one track, on bone "ok", so it appears as "fine:1" in the expected summaries.
    const std::string fine = R"({"name": "fine", "frames": 10, "tracks": {"ok": [{"frame": 0}]}})";
    auto bones = [&](const std::string& bad) { return "[" + okBone + ", " + bad + "]"; };
    auto anims = [&](const std::string& bad) { return "[" + fine + ", " + bad + "]"; };
    // The fault sits inside the track, so only the track is dropped. The animation itself stays
    // without tracks, which the cases expect as "bad:0".
    auto badTrack = [](const std::string& track) {
        return R"({"name": "bad", "frames": 10, "tracks": {"ok": )" + track + "}}";
    };
    // The bones and anims fields hold what must survive: bone names joined by commas, and
    // animations as name:track count.
    struct Case { const char* name; std::string text; const char* bones; const char* anims; const char* problem; };
    // Limits worth knowing: one display allows index 0 or -1, so 1 and -2 are out of range. With
    // 10 frames a key at 11 is past the end. Bone "ok" has no displays, so even a key for display
    // 0 is refused. The path a/../../b.png enters one directory and climbs two, ending above the
    // root.
    const Case cases[] = {
        {"bone not object", fileWith(bones("7")), "ok", "", "not an object"},
        {"bone without name", fileWith(bones(R"({"position": [1, 2]})")), "ok", "", "no name"},
        {"position text", fileWith(bones(R"({"name": "bad", "position": "1,2"})")), "ok", "", "position"},
        {"position one number", fileWith(bones(R"({"name": "bad", "position": [1]})")), "ok", "", "position"},
        {"rotation text", fileWith(bones(R"({"name": "bad", "rotation": "90"})")), "ok", "", "rotation"},
        {"scale three numbers", fileWith(bones(R"({"name": "bad", "scale": [1, 1, 1]})")), "ok", "", "scale"},
        {"z not integer", fileWith(bones(R"({"name": "bad", "z": 1.5})")), "ok", "", "\"z\""},
        {"parent not text", fileWith(bones(R"({"name": "bad", "parent": 0})")), "ok", "", "parent"},
        {"displays not array", fileWith(bones(R"({"name": "bad", "displays": {}})")), "ok", "", "displays"},
        {"display without image", fileWith(bones(R"({"name": "bad", "displays": [{}]})")), "ok", "", "image"},
        {"display anchor text", fileWith(bones(R"({"name": "bad", "displays": [{"image": "a.png", "anchor": "c"}]})")),
         "ok", "", "anchor"},
        {"absolute image path", fileWith(bones(R"({"name": "bad", "displays": [{"image": "/etc/passwd"}]})")), "ok",
         "", "leaves the resource root"},
        {"image path upwards", fileWith(bones(R"({"name": "bad", "displays": [{"image": "a/../../b.png"}]})")), "ok",
         "", "leaves the resource root"},
        {"display index past end", fileWith(bones(R"({"name": "bad", "displays": [{"image": "a.png"}], "displayIndex": 1})")),
         "ok", "", "out of range"},
        {"display index below -1", fileWith(bones(R"({"name": "bad", "displayIndex": -2})")), "ok", "", "out of range"},
        {"animation without frames", fileWith("[" + okBone + "]", anims(R"({"name": "bad"})")), "ok", "fine:1",
         "frames"},
        {"negative frames", fileWith("[" + okBone + "]", anims(R"({"name": "bad", "frames": -1})")), "ok", "fine:1",
         "frames"},
        {"zero fps", fileWith("[" + okBone + "]", anims(R"({"name": "bad", "frames": 5, "fps": 0})")), "ok", "fine:1",
         "fps"},
        {"loop as text", fileWith("[" + okBone + "]", anims(R"({"name": "bad", "frames": 5, "loop": "yes"})")), "ok",
         "fine:1", "loop"},
        {"tracks as array", fileWith("[" + okBone + "]", anims(R"({"name": "bad", "frames": 5, "tracks": []})")), "ok",
         "fine:1", "tracks"},
        {"duplicate animation", fileWith("[" + okBone + "]", anims(fine)), "ok", "fine:1", "duplicate animation"},
        {"track of unknown bone", fileWith("[" + okBone + "]", anims(R"({"name": "bad", "frames": 5, "tracks": {"ghost": [{"frame": 0}]}})")),
         "ok", "fine:1,bad:0", "no such bone"},
        {"empty track", fileWith("[" + okBone + "]", anims(badTrack("[]"))), "ok", "fine:1,bad:0", "non-empty"},
        {"unsorted keys", fileWith("[" + okBone + "]", anims(badTrack(R"([{"frame": 5}, {"frame": 2}])"))), "ok",
         "fine:1,bad:0", "not sorted"},
        {"key past the end", fileWith("[" + okBone + "]", anims(badTrack(R"([{"frame": 11}])"))), "ok", "fine:1,bad:0",
         "frame"},
        {"key without frame", fileWith("[" + okBone + "]", anims(badTrack(R"([{"rotation": 3}])"))), "ok",
         "fine:1,bad:0", "frame"},
        {"opacity above 255", fileWith("[" + okBone + "]", anims(badTrack(R"([{"frame": 0, "opacity": 300}])"))), "ok",
         "fine:1,bad:0", "opacity"},
        {"display key without display", fileWith("[" + okBone + "]", anims(badTrack(R"([{"frame": 0, "display": 0}])"))),
         "ok", "fine:1,bad:0", "display"},
        {"key scale text", fileWith("[" + okBone + "]", anims(badTrack(R"([{"frame": 0, "scale": "big"}])"))), "ok",
         "fine:1,bad:0", "scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmatureFileData file;
        std::vector<std::string> problems;
        // The parse must succeed although something is broken; this is what separates these faults
        // from those that reject the file.
        ASSERT_TRUE(parseArmatureFile(c.text, file, problems)) << joined(problems);
        ASSERT_EQ(file.armatures.size(), 1u);
        // Flattening the result to text checks names, order and counts in one comparison, so a
        // surplus element fails as surely as a lost one.
        std::string boneNames, animSummary;
        for (const auto& b : file.armatures[0]->bones) boneNames += (boneNames.empty() ? "" : ",") + b.name;
        for (const auto& a : file.armatures[0]->animations)
            animSummary += (animSummary.empty() ? "" : ",") + a.name + ":" + std::to_string(a.tracks.size());
        EXPECT_EQ(boneNames, c.bones);
        EXPECT_EQ(animSummary, c.anims);
        // Whatever is dropped must also be reported, or a faulty export would load with parts
        // missing and no explanation.
        EXPECT_TRUE(anyProblemContains(problems, c.problem)) << joined(problems);
    }
}

TEST(ArmatureParser, SkipsBrokenArmatureKeepsOthers) {
    // Four entries, of which three are unusable: one has no name, one has no bones list and one is
    // a plain number. The good one stands between them, so the parser must carry on past a bad
    // entry.
    const std::string text = wrapArmatures(
        R"({"bones": []}, {"name": "NoBones"}, {"name": "Good", "bones": [{"name": "b"}]}, 3)");
    ArmatureFileData file;
    std::vector<std::string> problems;
    ASSERT_TRUE(parseArmatureFile(text, file, problems));
    ASSERT_EQ(file.armatures.size(), 1u);
    EXPECT_EQ(file.armatures[0]->name, "Good");
    // Exactly one problem for each dropped entry.
    EXPECT_EQ(problems.size(), 3u) << joined(problems);
}

TEST(ArmatureParser, ContentPathSafety) {
    struct Case { const char* path; bool safe; };
    // Two dots count only as a whole path segment: "dir/..hidden.png" passes as an ordinary file
    // name, while "a/.." is refused even though it does not climb above the root. Backslashes, a
    // drive prefix and control characters such as a newline are refused too.
    const Case cases[] = {
        {"content/spa/model_1/body.png", true}, {"a.png", true}, {"dir/..hidden.png", true},
        {"", false}, {"/abs/a.png", false}, {"../a.png", false}, {"a/../../b.png", false}, {"a/..", false},
        {"a\\b.png", false}, {"c:/a.png", false}, {"a\nb.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSafeContentPath(c.path), c.safe) << c.path;
}

TEST(ArmaturePose, TrackSamplingIsLinearAndHoldsAtTheEnds) {
    TrackData track;
    // Fields not set below keep their defaults: rotation 0, position (0, 0), scale 1, opacity 255
    // and no display. The expected values for frame 0 rest on these.
    KeyFrameData k0, k1, k2;
    k0.frame = 0;
    k1.frame = 10; k1.rotation = 30; k1.position = Vec2(4, -8); k1.scale = Vec2(3, 1); k1.hasDisplay = true; k1.display = 1;
    k2.frame = 20; k2.opacity = 0;
    track.keys = {k0, k1, k2};
    struct Case { float frame; float rotation; Vec2 position; float scaleX; float opacity; int displayKey; };
    // Frame 5 is halfway from k0 to k1, so rotation is 15, position (2, -4) and x scale 2. Frame
    // 15 is halfway to k2, where opacity falls from 255 to 127.5. Frames -5 and 40 lie outside the
    // keys and take the values of the first and last key.
    const Case cases[] = {
        {-5, 0, {0, 0}, 1, 255, -1},     {0, 0, {0, 0}, 1, 255, -1},   {5, 15, {2, -4}, 2, 255, -1},
        {10, 30, {4, -8}, 3, 255, 1},    {15, 15, {2, -4}, 2, 127.5f, 1}, {20, 0, {0, 0}, 1, 0, 1},
        {40, 0, {0, 0}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const BoneOffset o = sampleTrack(track, c.frame);
        EXPECT_NEAR(o.rotation, c.rotation, 1e-4);
        EXPECT_NEAR(o.position.x, c.position.x, 1e-4);
        EXPECT_NEAR(o.position.y, c.position.y, 1e-4);
        EXPECT_NEAR(o.scale.x, c.scaleX, 1e-4);
        EXPECT_NEAR(o.opacity, c.opacity, 1e-3);
        // Displays are not blended: the latest key at or before the frame that sets one decides.
        // That gives -1 until frame 10, then 1, which still holds at frame 20 because k2 sets no
        // display.
        EXPECT_EQ(displayKeyAt(track, c.frame), c.displayKey);
    }
}

// Pins the order scale, then turn, then move. (1, 0) is scaled to (2, 0), turned clockwise to (0,
// -2) and moved to (100, -2). Turning first would give (0, -1), which the x scale leaves alone,
// and y would end at -1.
TEST(ArmaturePose, BoneTransformTurnsClockwise) {
    const AffineTransform t = makeBoneTransform(Vec2(100, 0), 90, Vec2(2, 1));
    const Vec2 x = t.apply(Vec2(1, 0));  // the bone's x axis, scaled by 2, points down
    const Vec2 y = t.apply(Vec2(0, 1));  // its y axis points right
    EXPECT_NEAR(x.x, 100, 1e-4);
    EXPECT_NEAR(x.y, -2, 1e-4);
    EXPECT_NEAR(y.x, 101, 1e-4);
    EXPECT_NEAR(y.y, 0, 1e-4);
}
