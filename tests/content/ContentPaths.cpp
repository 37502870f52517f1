// The content files the game can ask for, formed as the scenes form them.
#include "ContentPaths.h"

#include <cstdio>

namespace contentcheck {

// Spells out the content as plain path strings and bone names for the checks to load; nothing here
// opens a file. Small tables of names and counts are run through printf-style helpers, so one
// table row stands for a whole run of numbered files. The painted categories and the spa canvases
// serve twice, as parts of picture paths and as bone names expected in the armature exports, so
// renaming an entry changes both checks. The tables are built on first use and the functions can
// be called in any order.
const char* const kCloseButtonPicture = "content/ui/common/btn_close.png";
// A const at namespace scope is normally private to its source file; the extern declaration in the
// included header is what lets other files link to it.
const char* const kCloseSound = "Sound/UI/button_close.mp3";

// The pattern must take %s first and %d second, since the arguments are passed in that order and a
// run-time pattern gets no check by the compiler. For example "content/makeup/%s/%d.png" with
// "eye" and 3 gives "content/makeup/eye/3.png". A result over 511 characters is cut off.
std::string format(const char* pattern, const std::string& word, int number) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, word.c_str(), number);
    return buf;
}

// Passes one number only, so a pattern that needs the number twice has to be printed separately,
// as armatureFiles() does.
std::string format(const char* pattern, int number) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, number);
    return buf;
}

// Plain string literals also end up here through the conversion to std::string; c_str() is needed
// because a std::string cannot go through printf's variable arguments.
std::string format(const char* pattern, const std::string& word) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, word.c_str());
    return buf;
}

// The static list lives until the program ends, so callers may keep the reference. A count of n
// means pictures 0 to n - 1: "eye" with 7 covers 0.png to 6.png.
const std::vector<Category>& makeupCategories() {
    static const std::vector<Category> list = {
        {"eye", 7},      {"eye_shadow", 20}, {"eyeliner", 6}, {"eyelash", 34},
        {"blusher", 14}, {"lipstick", 17},   {"earring", 0},  {"necklace", 0},
    };
    return list;
}

// The spelling must match makeupCategories(), because the canvas size test pairs the two lists by
// name. A new entry also asks for content/makeup/<name>.png and for a bone of that name in the
// makeup armature.
const std::vector<std::string>& paintedCategories() {
    static const std::vector<std::string> list = {"eye_shadow", "eyeliner", "eyelash", "blusher", "lipstick"};
    return list;
}

const std::vector<Category>& dressCategories() {
    static const std::vector<Category> list = {
        {"hair", 24}, {"top", 12},   {"buttom", 12},   {"dress", 10},
        {"shoes", 18}, {"glove", 11}, {"headwear", 12}, {"bag", 12},
    };
    return list;
}

// Each name asks for content/spa/<name>_erase.png and for a bone in every one of the four spa
// armatures.
const std::vector<std::string>& spaEraseBones() {
    static const std::vector<std::string> list = {"hubble_bubble", "mask_2", "mask_1", "retina",
                                                  "needle_1",      "needle_2", "clamp"};
    return list;
}

std::vector<std::string> namedPictures() {
    std::vector<std::string> p = {
        // loading scene
        "content/loading/loading.jpg", "content/loading/bear.png", "content/loading/eye_animation.png",
        "content/loading/left.png", "content/loading/right1.png", "content/loading/right2.png",
        "transparent.png",
        // backgrounds
        "content/bg/bg_home.jpg", "content/bg/bg_select.jpg", "content/bg/bg_spa.jpg",
        "content/bg/bg_makeup.jpg", "content/bg/bg_dress.jpg",
        // shared pictures
        "content/page_default.png", "content/page_active.png", "content/item_icon.png", "content/border.png",
        "solid_brush.png", "star.png", kCloseButtonPicture,
        // spa
        "content/spa/froth.png", "content/spa/shuidi.png",
        // makeup
        "content/makeup/icon_refresh.png",
    };
    for (int n = 1; n <= 4; ++n) p.push_back(format("content/select/select_%d.png", n));
    for (const std::string& bone : spaEraseBones()) p.push_back(format("content/spa/%s_erase.png", bone));
    for (const std::string& c : paintedCategories()) p.push_back(format("content/makeup/%s.png", c));
    for (int n = 2; n <= 4; ++n) {
        p.push_back(format("content/makeup/%d.png", n));
        p.push_back(format("content/makeup/model_%d.png", n));
        p.push_back(format("content/dress/hair/%d.png", n));
        p.push_back(format("content/dress/model_%d.png", n));
        p.push_back(format("content/dress/bag/%d.png", n));
    }
    // The counts add up to 98, so this loop yields 98 icons and 100 pictures, the two extra being
    // picture 0 of the uncounted categories.
    for (const Category& c : makeupCategories()) {
        // earring and necklace: at least picture 0, which index 0 shows.
        int pictures = c.count > 0 ? c.count : 1;
        for (int i = 0; i < pictures; ++i) p.push_back(format("content/makeup/%s/%d.png", c.name, i));
        // Runs to the count itself and not to the raised number, so a category with count 0 gets
        // its picture 0 but no icon.
        for (int i = 0; i < c.count; ++i) p.push_back(format("content/makeup/%s/icon/%d.png", c.name, i));
    }
    for (const Category& c : dressCategories()) {
        for (int i = 0; i < c.count; ++i) {
            p.push_back(format("content/dress/%s/icon/%d.png", c.name, i));
            // The name is a char pointer, so it is turned into a std::string to compare text and
            // not addresses. Each of the 10 "dress" items has two pictures and one icon: item 3
            // gives 3_0.png, 3_1.png and icon/3.png.
            if (std::string(c.name) == "dress") {
                p.push_back(format("content/dress/%s/%d_0.png", c.name, i));
                p.push_back(format("content/dress/%s/%d_1.png", c.name, i));
            } else {
                p.push_back(format("content/dress/%s/%d.png", c.name, i));
            }
        }
    }
    return p;
}

std::vector<std::string> musicTracks() {
    return {"Sound/BG/two-times-better.mp3", "Sound/BG/new-happy-friends.mp3", "Sound/BG/back-on-track.mp3"};
}

std::vector<std::string> namedSounds() {
    std::vector<std::string> s = {
        "Sound/UI/button_common1.mp3", "Sound/UI/button_common2.mp3", "Sound/UI/button_setting_in.mp3",
        "Sound/UI/button_setting_out.mp3", "Sound/UI/select_filtericon6.mp3", "Sound/UI/button_play.mp3",
        "Sound/UI/button_previous.mp3", "Sound/UI/button_next.mp3", "Sound/UI/button_camera.mp3",
        "Sound/Game/Dressup/the stars flash.mp3", kCloseSound,
    };
    for (int i = 1; i <= 8; ++i) s.push_back(format("Sound/Game/Dressup/select_filtericon%d.mp3", i));
    for (const char* word : {"alright", "beautiful", "cool", "em", "fantastic", "good", "goodchoice", "goodpick",
                             "great", "ilikeit", "iloveit", "nice", "notbad", "pretty", "trymore", "wah",
                             "wonderful", "wow"}) {
        s.push_back(format("Sound/Model/female_vemi_%s_ovalo.mp3", word));
    }
    // These words differ from the category names ("eyeball" for "eye", "lip" for "lipstick"), so
    // the category tables cannot supply them.
    for (const char* name : {"eyeball", "eyeshadow", "eyeliner", "eyelash", "blusher", "lip"}) {
        s.push_back(format("Sound/Game/Makeup/%s_pick.mp3", name));
        s.push_back(format("Sound/Game/Makeup/%s_use.mp3", name));
    }
    for (const char* name : {"cleansingmilk", "acnecream", "scrubcream", "mask", "powder", "shampoo", "tweezers"}) {
        s.push_back(format("Sound/Game/SPA/%s_pick.mp3", name));
        s.push_back(format("Sound/Game/SPA/%s_use.mp3", name));
    }
    // Written out whole because they break the pick/use pairing above: two have a different ending
    // for use, and the needle has a pick sound only.
    for (const char* name : {"Sound/Game/SPA/showerhead_pick.mp3", "Sound/Game/SPA/showerhead_use2.mp3",
                             "Sound/Game/SPA/hairdry_pick.mp3", "Sound/Game/SPA/hairdry_use_loop.mp3",
                             "Sound/Game/SPA/acneneedle_pick.mp3"}) {
        s.push_back(name);
    }
    return s;
}

std::vector<std::string> particleFiles() {
    return {"plist/snow fly.plist", "plist/snowclick.plist", "plist/shower1.plist",
            "plist/dryer.plist", "plist/colored star blinking.plist", "plist/flower fall.plist"};
}

// The layout test keeps its own list of paths with the expected widgets, so a new layout has to be
// added in both places.
std::vector<std::string> layoutFiles() {
    std::vector<std::string> l;
    for (const char* n : {"home", "popup", "select", "spa", "makeup", "dressup", "item", "share", "gate"})
        l.push_back(format("studio/ui/%s.json", std::string(n)));
    return l;
}

std::vector<ArmatureFile> armatureFiles() {
    std::vector<ArmatureFile> list;
    for (int n = 1; n <= 4; ++n) {
        ArmatureFile f;
        // The pattern carries %d twice, both the model number.
        char buf[256];
        // For model 3 this gives "studio/animation/spa/model_3/ZEVA204_SPA_3.ExportJson".
        std::snprintf(buf, sizeof buf, "studio/animation/spa/model_%d/ZEVA204_SPA_%d.ExportJson", n, n);
        f.path = buf;
        // The armature is looked up by this name after its file is loaded, so it must equal the
        // name inside the export.
        f.armature = format("ZEVA204_SPA_%d", n);
        f.bones = spaEraseBones();
        f.animations = {"hair"};
        list.push_back(f);
    }
    ArmatureFile makeup;
    makeup.path = "studio/animation/makeup/ZEVA204_makeup.ExportJson";
    makeup.armature = "ZEVA204_makeup";
    makeup.bones = {"spa_makeup", "hair_makeup", "model", "eye", "earring", "necklace"};
    // Brings the makeup armature to 11 expected bones. Its animation list stays empty, which means
    // that no animation is checked for it.
    for (const std::string& c : paintedCategories()) makeup.bones.push_back(c);
    list.push_back(makeup);
    ArmatureFile dress;
    dress.path = "studio/animation/dress/ZEVA204_dress.ExportJson";
    dress.armature = "ZEVA204_dress";
    // No bone is called "dress": that category's name appears here only as "dress1" and "dress2",
    // so dressCategories() cannot be used as the bone list.
    dress.bones = {"make", "top", "buttom", "dress1", "dress2", "hair", "model", "bag", "shoes", "glove", "headwear"};
    list.push_back(dress);
    return list;
}

}  // namespace contentcheck
