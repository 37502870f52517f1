// What each spa tool brings with it: its pick and use sounds and its stamp.
#include "SpaToolKit.h"

#include <map>

#include "base/scribble/ScribbleArmatureNode.h"

namespace spa_tools {
namespace {
const char* const kSolidBrush = "solid_brush.png";
// The eye drops wipe with a stamp as wide as an eye: a drop landing on the
// pupil runs over the eye white and clears every vein it reaches.
const char* const kEyeDropBrush = "content/spa/eye_drop_brush.png";
// The cleansing milk lays its lather (and the spray rinses it) with a wide
// stamp whose rim fades slowly, so the foam has soft edges instead of a
// cut-out stripe.
const char* const kLatherBrush = "content/spa/lather_brush.png";
// The finishing powder dusts with a stamp wider than its cheek glows, so a
// stroke lays a glow on whole, soft-edged, never a stripe of it.
const char* const kPowderBrush = "soft_brush.png";

struct ToolSounds {
    const char* pick;
    const char* use;  // null: no use sound
};

const std::map<std::string, ToolSounds>& soundTable() {
    static const std::map<std::string, ToolSounds> table = {
        {"eye", {"Sound/Game/Makeup/eyeball_pick.mp3", "Sound/Game/Makeup/eyeball_use.mp3"}},
        {"water", {"Sound/Game/SPA/showerhead_pick.mp3", "Sound/Game/SPA/showerhead_use2.mp3"}},
        {"hairdryer", {"Sound/Game/SPA/hairdry_pick.mp3", "Sound/Game/SPA/hairdry_use_loop.mp3"}},
        {"cleansingmilk", {"Sound/Game/SPA/cleansingmilk_pick.mp3", "Sound/Game/SPA/cleansingmilk_use.mp3"}},
        {"acnecream", {"Sound/Game/SPA/acnecream_pick.mp3", "Sound/Game/SPA/acnecream_use.mp3"}},
        {"scrubcream", {"Sound/Game/SPA/scrubcream_pick.mp3", "Sound/Game/SPA/scrubcream_use.mp3"}},
        {"mask", {"Sound/Game/SPA/mask_pick.mp3", "Sound/Game/SPA/mask_use.mp3"}},
        {"powder", {"Sound/Game/SPA/powder_pick.mp3", "Sound/Game/SPA/powder_use.mp3"}},
        {"shampoo", {"Sound/Game/SPA/shampoo_pick.mp3", "Sound/Game/SPA/shampoo_use.mp3"}},
        {"acneneedle", {"Sound/Game/SPA/acneneedle_pick.mp3", nullptr}},
        {"tweezers", {"Sound/Game/SPA/tweezers_pick.mp3", "Sound/Game/SPA/tweezers_use.mp3"}},
    };
    return table;
}
// The stamp of a tool whose stamp is not the round brush, by its data word.
const char* stampFor(const std::string& data) {
    if (data == "eye") return kEyeDropBrush;
    // The milk lays its lather and the spray rinses it off with the same
    // soft-rimmed stamp, so neither leaves a hard-edged lane.
    if (data == "cleansingmilk" || data == "water") return kLatherBrush;
    if (data == "powder") return kPowderBrush;
    return nullptr;
}
}  // namespace

const std::vector<std::string>& toolWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> v;
        for (const auto& entry : soundTable()) v.push_back(entry.first);
        return v;
    }();
    return words;
}

const char* pickSound(const std::string& data) {
    auto it = soundTable().find(data);
    return it == soundTable().end() ? nullptr : it->second.pick;
}

const char* useSound(const std::string& data) {
    auto it = soundTable().find(data);
    return it == soundTable().end() ? nullptr : it->second.use;
}

void useStamp(ScribbleArmatureNode* canvas, const std::string& data, Scribble::BrushType type) {
    const char* stamp = stampFor(data);
    if (!stamp || !canvas->useBrush(stamp, type)) canvas->useBrush(kSolidBrush, type);
}

}  // namespace spa_tools
