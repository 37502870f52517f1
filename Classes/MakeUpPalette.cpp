// The makeup palette: the colours or items of each category's box, the
// category sounds, each model's own eye colour, content paths and the
// picture swap on a bone.
#include "MakeUpPalette.h"

#include "ContentPath.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace makeup_items {
namespace {

struct Category {
    const char* name;
    int icons;
    const char* pick;
    const char* use;
    bool useLoops;
    bool painted;
};
// In shelf order. Earrings and necklaces: pictures 1..6 are the items,
// picture 0 is none.
const Category kCategories[] = {
    {"eye", 7, "Sound/Game/Makeup/eyeball_pick.mp3", "Sound/Game/Makeup/eyeball_use.mp3", false, false},
    {"eye_shadow", 20, "Sound/Game/Makeup/eyeshadow_pick.mp3", "Sound/Game/Makeup/eyeshadow_use.mp3", true, true},
    {"eyeliner", 6, "Sound/Game/Makeup/eyeliner_pick.mp3", "Sound/Game/Makeup/eyeliner_use.mp3", true, true},
    {"eyelash", 34, "Sound/Game/Makeup/eyelash_pick.mp3", "Sound/Game/Makeup/eyelash_use.mp3", true, true},
    {"blusher", 14, "Sound/Game/Makeup/blusher_pick.mp3", "Sound/Game/Makeup/blusher_use.mp3", true, true},
    {"lipstick", 17, "Sound/Game/Makeup/lip_pick.mp3", "Sound/Game/Makeup/lip_use.mp3", true, true},
    {"earring", 6, nullptr, nullptr, false, false},
    {"necklace", 6, nullptr, nullptr, false, false},
};

// Each girl's own iris colour among the eye-colour pictures, the colour her
// model-selection, spa and dress-up pictures draw.
const int kModelEyes[] = {0, 2, 1, 5};

const Category* find(const std::string& name) {
    for (const Category& c : kCategories) {
        if (name == c.name) return &c;
    }
    return nullptr;
}
}  // namespace

const std::vector<std::string>& categories() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Category& c : kCategories) v.push_back(c.name);
        return v;
    }();
    return names;
}

const std::vector<std::string>& paintedCategories() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Category& c : kCategories)
            if (c.painted) v.push_back(c.name);
        return v;
    }();
    return names;
}

int pictureCount(const std::string& category) {
    const Category* c = find(category);
    if (!c) return 0;
    // A colour or eye colour per icon; an item per icon after picture 0, none.
    return c->painted || category == "eye" ? c->icons : c->icons + 1;
}

int modelEyeId(int modelId) {
    const int count = static_cast<int>(sizeof kModelEyes / sizeof kModelEyes[0]);
    return modelId >= 1 && modelId <= count ? kModelEyes[modelId - 1] : 0;
}

int iconCount(const std::string& category) {
    const Category* c = find(category);
    return c ? c->icons : 0;
}

const char* pickSound(const std::string& category) {
    const Category* c = find(category);
    return c ? c->pick : nullptr;
}

const char* useSound(const std::string& category, bool* loops) {
    const Category* c = find(category);
    if (loops) *loops = c && c->useLoops;
    return c ? c->use : nullptr;
}

std::string path(const char* pattern, const std::string& category, int number) {
    return contentPath(pattern, category, number);
}

std::string path(const char* pattern, int number) { return path(pattern, std::string(), number); }

void replaceBonePicture(Armature* armature, const std::string& bone, const std::string& file) {
    Bone* b = armature ? armature->getBone(bone) : nullptr;
    auto* display = b ? dynamic_cast<Sprite*>(b->getDisplayRenderNode()) : nullptr;
    if (!display) return;
    Sprite* source = Sprite::create(file);
    if (!source || !source->getTexture()) return;
    display->setSpriteFrame(source->getSpriteFrame());
}

}  // namespace makeup_items
