// Fuzzes the armature export reader (the checking half, which builds no
// nodes): any bytes must give a clean true/false, and accepted data must
// hold the invariants the armature node relies on (parents before
// children, display indices in range, sorted keyframes inside the
// animation, finite values, pictures inside the resource root), and
// sampling every track must give finite poses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/armature/data/ArmatureParser.h"
#include "engine/armature/data/ArmaturePose.h"

namespace {

// Feeds raw bytes to the armature parser and aborts at the first broken promise, which the fuzzer
// reports as a crash. A rejected file must leave no armatures and at least one problem. Armatures
// that come out go through checkArmature, which checks the bones before the animations because
// tracks index into the bone list.
void check(bool ok) {
    if (!ok) std::abort();
}

bool finite(const eng::Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void checkArmature(const eng::ArmatureData& a) {
    check(!a.name.empty());
    std::set<std::string> names;
    for (size_t i = 0; i < a.bones.size(); ++i) {
        const eng::BoneData& b = a.bones[i];
        check(!b.name.empty() && names.insert(b.name).second);
        // A parent's index is below its child's, so bone 0 can only have -1 and no cycle can form.
        check(b.parentIndex >= -1 && b.parentIndex < static_cast<int>(i));
        check(b.parentIndex < 0 ? b.parent.empty() : a.bones[b.parentIndex].name == b.parent);
        check(finite(b.position) && finite(b.scale) && std::isfinite(b.rotation));
        check(b.displayIndex >= -1 && b.displayIndex < static_cast<int>(b.displays.size()));
        for (const auto& d : b.displays) check(eng::isSafeContentPath(d.image) && finite(d.anchor));
    }
    for (const eng::AnimationData& anim : a.animations) {
        check(!anim.name.empty() && anim.fps > 0 && anim.frames >= 0);
        // Lookup must return this very object, so two animations sharing a name cannot both pass.
        check(a.findAnimation(anim.name) == &anim);
        for (const eng::TrackData& t : anim.tracks) {
            check(t.boneIndex >= 0 && t.boneIndex < static_cast<int>(a.bones.size()));
            check(!t.keys.empty());
            const int displays = static_cast<int>(a.bones[t.boneIndex].displays.size());
            // Starting at 0 also rejects a negative first frame; equal neighbouring frames pass.
            int last = 0;
            for (const eng::KeyFrameData& k : t.keys) {
                check(k.frame >= last && k.frame <= anim.frames);
                last = k.frame;
                check(finite(k.position) && finite(k.scale) && std::isfinite(k.rotation));
                check(k.opacity >= 0 && k.opacity <= 255);
                check(!k.hasDisplay || (k.display >= -1 && k.display < displays));
            }
            // Samples before, at, between and past the ends: 10 frames give -1, 0, 3.7, 5, 10 and
            // 11.
            const float probes[] = {-1.f, 0.f, anim.frames * 0.37f, anim.frames * 0.5f, float(anim.frames),
                                    anim.frames + 1.f};
            for (float f : probes) {
                const eng::BoneOffset o = eng::sampleTrack(t, f);
                check(finite(o.position) && finite(o.scale) && std::isfinite(o.rotation));
                check(o.opacity >= 0 && o.opacity <= 255);
                // -1 means no key supplies a display at this frame; any other result must index a
                // key that carries one.
                const int key = eng::displayKeyAt(t, f);
                check(key >= -1 && key < static_cast<int>(t.keys.size()));
                check(key < 0 || t.keys[key].hasDisplay);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ArmatureFileData file;
    std::vector<std::string> problems;
    // The explicit size keeps zero bytes inside the input, where a plain C string would stop at
    // the first.
    std::string text(reinterpret_cast<const char*>(data), size);
    const bool ok = eng::parseArmatureFile(text, file, problems);
    if (!ok) check(file.armatures.empty() && !problems.empty());
    std::set<std::string> names;
    for (const auto& a : file.armatures) {
        check(names.insert(a->name).second);
        checkArmature(*a);
    }
    return 0;
}
