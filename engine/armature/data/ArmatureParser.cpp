// Strict reader of armature export files. The text is parsed with exceptions
// off and every value is type-checked before it is read, so nothing in the
// JSON library throws.
#include "engine/armature/data/ArmatureParser.h"

#include <climits>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/storage/AssetSource.h"

namespace eng {

namespace {

using json = nlohmann::json;

// A file must carry exactly these two values. readFile() compares for equality before it looks at
// any armature, so a higher version is refused as well, and changing either constant stops
// existing exports from loading.
const char* const kFormat = "salon-armature";
const int kVersion = 1;

// Readers for one optional key: absent → default kept and true; present
// with the wrong type (or a non-finite number) → false.
bool readFloat(const json& obj, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return false;
    double v = it->get<double>();
    // The range is tested on the double, before narrowing, because converting a value beyond
    // float's range is undefined behaviour. The limit is tighter than float's own: 1e35 would fit
    // but is rejected.
    if (!std::isfinite(v) || std::fabs(v) > 1e30) return false;
    out = static_cast<float>(v);
    return true;
}

// The library keeps parsed non-negative integers as unsigned and negative ones as signed, so 5
// takes the first branch and -1 the second. Unsigned has to be tested first because
// is_number_integer() is true for both, and 18446744073709551615 read as int64_t would pass as -1.
// A float such as 2.0 is refused. out is written only on success.
bool toInt(const json& v, int& out) {
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto s = v.get<int64_t>();
        if (s < INT_MIN || s > INT_MAX) return false;
        out = static_cast<int>(s);
        return true;
    }
    return false;
}

// An absent key counts as success, so callers for which the key is mandatory test contains()
// first.
bool readInt(const json& obj, const char* key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    return toInt(*it, out);
}

bool readBool(const json& obj, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool readString(const json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Both components are checked before out is written, so a failure leaves the default whole. [1]
// and [1, 2, 3] are refused.
bool readVec2(const json& obj, const char* key, Vec2& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() != 2) return false;
    const json& x = (*it)[0];
    const json& y = (*it)[1];
    if (!x.is_number() || !y.is_number()) return false;
    double vx = x.get<double>(), vy = y.get<double>();
    if (!std::isfinite(vx) || !std::isfinite(vy) || std::fabs(vx) > 1e30 || std::fabs(vy) > 1e30) return false;
    out = Vec2(static_cast<float>(vx), static_cast<float>(vy));
    return true;
}

std::string named(const std::string& s) {
    // Names come from the file: keep messages one line and short.
    std::string r = "'";
    // substr() clamps to the string's length, so short names are fine; the 64 counts bytes, not
    // characters. Without the cast, UTF-8 bytes from 0x80 up would be negative where char is
    // signed and would turn into '?'.
    for (char c : s.substr(0, 64)) r += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    return r + "'";
}

// Walks the tree from file to armature to bones, then animations and their tracks. There are two
// severities: fail() messages end the whole file, skip() messages drop only the element being
// read. Both go to the same list, so a successful read can still leave messages. The list is held
// by reference and must outlive the reader.
class Reader {
public:
    explicit Reader(std::vector<std::string>& problems) : m_problems(problems) {}

    bool readFile(const json& root, ArmatureFileData& out) {
        if (!root.is_object()) return fail("the top level is not an object");
        std::string format;
        // An absent key passes readString() and leaves format empty; the comparison is what
        // rejects it.
        if (!readString(root, "format", format) || format != kFormat)
            return fail(std::string("\"format\" is not \"") + kFormat + "\"");
        int version = 0;
        if (!root.contains("version") || !readInt(root, "version", version) || version != kVersion)
            return fail("unsupported \"version\" (expected " + std::to_string(kVersion) + ")");
        auto arms = root.find("armatures");
        if (arms == root.end() || !arms->is_array()) return fail("\"armatures\" is missing or not an array");

        std::set<std::string> names;
        for (size_t i = 0; i < arms->size(); ++i) {
            auto data = std::make_shared<ArmatureData>();
            bool fatal = false;
            // A skipped armature never reaches names, so a later one may use the same name without
            // counting as a duplicate.
            if (!readArmature((*arms)[i], i, *data, fatal)) {
                if (fatal) return false;
                continue;
            }
            if (!names.insert(data->name).second) return fail("duplicate armature name " + named(data->name));
            out.armatures.push_back(data);
        }
        // Reported, but still a success: the caller gets true and an empty list.
        if (out.armatures.empty()) m_problems.push_back("the file holds no usable armature");
        return true;
    }

private:
    // Returns false so that callers can write return fail(...). skip() returns nothing, hence the
    // "return skip(...), false" form used below.
    bool fail(const std::string& what) {
        m_problems.push_back(what);
        return false;
    }
    void skip(const std::string& what) { m_problems.push_back(what + "; skipped"); }

    // False with fatal unset: this armature is skipped. Fatal: the file fails.
    bool readArmature(const json& a, size_t index, ArmatureData& out, bool& fatal) {
        std::string where = "armature " + std::to_string(index);
        if (!a.is_object()) return skip(where + " is not an object"), false;
        if (!readString(a, "name", out.name) || out.name.empty())
            return skip(where + " has no name"), false;
        where = "armature " + named(out.name);
        auto bones = a.find("bones");
        if (bones == a.end() || !bones->is_array()) return skip(where + ": \"bones\" is missing or not an array"), false;

        for (size_t i = 0; i < bones->size(); ++i) {
            BoneData bone;
            // A skipped bone is not added to out.bones. A track naming it is merely skipped later,
            // but a child naming it as parent hits the fatal branch below, so one bad bone with
            // children fails the whole file.
            if (!readBone((*bones)[i], where + " bone " + std::to_string(i), bone)) continue;
            if (out.findBone(bone.name) >= 0) {
                fatal = true;
                return fail(where + ": duplicate bone name " + named(bone.name));
            }
            if (!bone.parent.empty()) {
                // The lookup runs before this bone is appended, so it finds only earlier bones and
                // never the bone itself. That keeps parentIndex lower than the bone's own index
                // and rules out cycles. With root then arm, arm is index 1 with parentIndex 0; in
                // the reverse order the file fails.
                bone.parentIndex = out.findBone(bone.parent);
                if (bone.parentIndex < 0) {
                    fatal = true;
                    return fail(where + ": bone " + named(bone.name) + " has parent " + named(bone.parent) +
                                ", which is not an earlier bone");
                }
            }
            out.bones.push_back(std::move(bone));
        }

        // Read after the bones because tracks are resolved to indices in out.bones. A missing or
        // mistyped list still leaves a usable armature without animations.
        auto anims = a.find("animations");
        if (anims == a.end()) return true;
        if (!anims->is_array()) {
            skip(where + ": \"animations\" is not an array");
            return true;
        }
        for (size_t i = 0; i < anims->size(); ++i) {
            AnimationData anim;
            if (!readAnimation((*anims)[i], out, where + " animation " + std::to_string(i), anim)) continue;
            // The first animation of a name wins; unlike duplicate armatures or bones, a repeat is
            // not fatal.
            if (out.findAnimation(anim.name)) {
                skip(where + ": duplicate animation " + named(anim.name));
                continue;
            }
            out.animations.push_back(std::move(anim));
        }
        return true;
    }

    bool readBone(const json& b, std::string where, BoneData& out) {
        if (!b.is_object()) return skip(where + " is not an object"), false;
        if (!readString(b, "name", out.name) || out.name.empty()) return skip(where + " has no name"), false;
        where += " (" + named(out.name) + ")";
        if (!readString(b, "parent", out.parent)) return skip(where + ": \"parent\" is not a string"), false;
        if (!readVec2(b, "position", out.position)) return skip(where + ": \"position\" is not [x, y]"), false;
        if (!readFloat(b, "rotation", out.rotation)) return skip(where + ": \"rotation\" is not a number"), false;
        if (!readVec2(b, "scale", out.scale)) return skip(where + ": \"scale\" is not [sx, sy]"), false;
        if (!readInt(b, "z", out.z)) return skip(where + ": \"z\" is not an integer"), false;

        auto displays = b.find("displays");
        if (displays != b.end()) {
            if (!displays->is_array()) return skip(where + ": \"displays\" is not an array"), false;
            // One bad display drops the whole bone rather than just its entry, because
            // displayIndex and the keyframes refer to displays by position. Removing the second of
            // three would make index 1 show the third and put index 2 out of range.
            for (size_t i = 0; i < displays->size(); ++i) {
                const json& d = (*displays)[i];
                DisplayData display;
                std::string dw = where + " display " + std::to_string(i);
                if (!d.is_object()) return skip(dw + " is not an object"), false;
                if (!readString(d, "image", display.image) || display.image.empty())
                    return skip(dw + ": \"image\" is missing or not a string"), false;
                if (!isSafeContentPath(display.image))
                    return skip(dw + ": image path " + named(display.image) + " leaves the resource root"), false;
                if (!readVec2(d, "anchor", display.anchor)) return skip(dw + ": \"anchor\" is not [ax, ay]"), false;
                out.displays.push_back(std::move(display));
            }
        }
        // Set before readInt(), which leaves it alone when the key is absent: a bone with displays
        // then starts on its first, one without shows nothing.
        out.displayIndex = out.displays.empty() ? -1 : 0;
        if (!readInt(b, "displayIndex", out.displayIndex)) return skip(where + ": \"displayIndex\" is not an integer"), false;
        // The cast keeps the comparison signed; against a size_t, -1 would convert to a huge value
        // and be rejected. Two displays allow -1, 0 and 1, none allows only -1.
        if (out.displayIndex < -1 || out.displayIndex >= static_cast<int>(out.displays.size()))
            return skip(where + ": \"displayIndex\" " + std::to_string(out.displayIndex) + " is out of range"), false;
        return true;
    }

    // where arrives as "armature 'hero' animation 2" and becomes "armature 'hero' animation
    // 'walk'" once the name is known. rfind() cuts at the last match, so an armature name
    // containing " animation " survives.
    bool readAnimation(const json& a, const ArmatureData& arm, std::string where, AnimationData& out) {
        if (!a.is_object()) return skip(where + " is not an object"), false;
        if (!readString(a, "name", out.name) || out.name.empty()) return skip(where + " has no name"), false;
        where = where.substr(0, where.rfind(" animation ")) + " animation " + named(out.name);
        // Checked after narrowing to float, so a tiny value such as 1e-50, which becomes 0, is
        // refused too. An absent key keeps the default of 60.
        if (!readFloat(a, "fps", out.fps) || !(out.fps > 0.f) || out.fps > 1000.f)
            return skip(where + ": \"fps\" is not a number in (0, 1000]"), false;
        if (!a.contains("frames") || !readInt(a, "frames", out.frames) || out.frames < 0)
            return skip(where + ": \"frames\" is missing or not a non-negative integer"), false;
        if (!readBool(a, "loop", out.loop)) return skip(where + ": \"loop\" is not a boolean"), false;
        auto tracks = a.find("tracks");
        if (tracks == a.end()) return true;
        if (!tracks->is_object()) return skip(where + ": \"tracks\" is not an object"), false;
        // The object is keyed by bone name and bone names are unique, so each bone gets at most
        // one track. Iteration follows the library's sorted key order, not the file's.
        for (auto it = tracks->begin(); it != tracks->end(); ++it) {
            TrackData track;
            track.bone = it.key();
            std::string tw = where + " track " + named(track.bone);
            track.boneIndex = arm.findBone(track.bone);
            if (track.boneIndex < 0) {
                skip(tw + ": no such bone");
                continue;
            }
            if (readTrack(it.value(), arm.bones[track.boneIndex], out.frames, tw, track))
                out.tracks.push_back(std::move(track));
        }
        return true;
    }

    // Any bad key rejects the whole track, and the caller then discards the partly filled out. The
    // animation keeps its other tracks.
    bool readTrack(const json& keys, const BoneData& bone, int frames, const std::string& where, TrackData& out) {
        if (!keys.is_array() || keys.empty()) return skip(where + " is not a non-empty array"), false;
        for (size_t i = 0; i < keys.size(); ++i) {
            const json& k = keys[i];
            std::string kw = where + " key " + std::to_string(i);
            KeyFrameData key;
            if (!k.is_object()) return skip(kw + " is not an object"), false;
            // The end frame is included: with frames 30, keys at 0 and 30 are both valid and 31 is
            // not.
            if (!k.contains("frame") || !readInt(k, "frame", key.frame) || key.frame < 0 || key.frame > frames)
                return skip(kw + ": \"frame\" is missing or outside 0.." + std::to_string(frames)), false;
            // Equal frames pass and keep their file order: 0, 10, 10 is accepted, 0, 10, 5 is not.
            if (!out.keys.empty() && key.frame < out.keys.back().frame)
                return skip(kw + ": keyframes are not sorted by frame"), false;
            if (!readVec2(k, "position", key.position)) return skip(kw + ": \"position\" is not [dx, dy]"), false;
            if (!readFloat(k, "rotation", key.rotation)) return skip(kw + ": \"rotation\" is not a number"), false;
            if (!readVec2(k, "scale", key.scale)) return skip(kw + ": \"scale\" is not [sx, sy]"), false;
            if (!readFloat(k, "opacity", key.opacity) || key.opacity < 0.f || key.opacity > 255.f)
                return skip(kw + ": \"opacity\" is not a number in 0..255"), false;
            // Presence is recorded separately because -1 is a real value, switching to no display,
            // while an absent key means no switch at this keyframe.
            if (k.contains("display")) {
                key.hasDisplay = true;
                if (!readInt(k, "display", key.display) || key.display < -1 ||
                    key.display >= static_cast<int>(bone.displays.size()))
                    return skip(kw + ": \"display\" is not a display index of the bone"), false;
            }
            out.keys.push_back(key);
        }
        return true;
    }

    std::vector<std::string>& m_problems;
};

}  // namespace

bool isSafeContentPath(const std::string& path) { return AssetSource::isSafeRelativeName(path); }

// out is cleared first and filled only from a complete result, so after a failure it is empty,
// never half read. problems is appended to, not cleared, and may gain entries even when the return
// is true.
bool parseArmatureFile(const std::string& text, ArmatureFileData& out, std::vector<std::string>& problems) {
    out.armatures.clear();
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        problems.push_back("malformed JSON");
        return false;
    }
    Reader reader(problems);
    ArmatureFileData result;
    if (!reader.readFile(root, result)) return false;
    out = std::move(result);
    return true;
}

}  // namespace eng
