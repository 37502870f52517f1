// The content files the game can ask for, formed from the game's own tables
// (the dress-up catalogue, the makeup palette, the spa tool kit and the
// scenes' armature names) as the scenes form them.
#include "ContentPaths.h"

#include <cstdio>

#include "Dress.h"
#include "DressCatalogue.h"
#include "MakeUp.h"
#include "MakeUpPalette.h"
#include "Spa.h"
#include "SpaToolKit.h"

namespace contentcheck {

// The header declares both of these extern, and that declaration must be seen first: a const
// object at namespace scope is otherwise private to its own source file, and other files could not
// link to it. namedPictures and namedSounds list them too, so they are checked like the other
// files.
const char* const kCloseButtonPicture = "content/ui/common/btn_close.png";
const char* const kCloseSound = "Sound/UI/button_close.mp3";

// The word fills the first placeholder and the number the second, so a pattern must hold %s before
// %d. The buffer takes 511 characters and the terminator; snprintf cuts a longer path short
// without reporting it.
std::string format(const char* pattern, const std::string& word, int number) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, word.c_str(), number);
    return buf;
}

// For patterns with a single %d: "content/select/select_%d.png" with 3 gives
// "content/select/select_3.png".
std::string format(const char* pattern, int number) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, number);
    return buf;
}

std::string format(const char* pattern, const std::string& word) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, word.c_str());
    return buf;
}

// The count is the number of icons. The number of full pictures can differ, so namedPictures asks
// for it separately.
std::vector<Category> makeupCategories() {
    std::vector<Category> list;
    for (const std::string& c : makeup_items::categories()) list.push_back({c, makeup_items::iconCount(c)});
    return list;
}

// These words do double duty: each names a picture in namedPictures and a bone of the makeup
// armature in armatureFiles.
const std::vector<std::string>& paintedCategories() { return makeup_items::paintedCategories(); }

std::vector<Category> dressCategories() {
    std::vector<Category> list;
    for (const std::string& c : dress::categories()) list.push_back({c, dress::itemCount(c)});
    return list;
}

// Shared in the same way: each word must be a bone of the four spa models and also have an
// "_erase.png" picture.
const std::vector<std::string>& spaEraseBones() { return Spa::eraseBones(); }

// Starts from the fixed names and appends what the tables yield. Nothing removes duplicates, so a
// path that two tables form would be listed twice.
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
    // Counts from 2, so no picture numbered 1 is listed for these five patterns. The three rounds
    // add 15 paths.
    for (int n = 2; n <= 4; ++n) {
        p.push_back(format("content/makeup/%d.png", n));
        p.push_back(format("content/makeup/model_%d.png", n));
        p.push_back(format("content/dress/hair/%d.png", n));
        p.push_back(format("content/dress/model_%d.png", n));
        p.push_back(format("content/dress/bag/%d.png", n));
    }
    for (const Category& c : makeupCategories()) {
        // Pictures and icons each run from 0 to their own count minus one. With 3 pictures and 5
        // icons a category adds 0.png to 2.png and icon/0.png to icon/4.png.
        const int pictures = makeup_items::pictureCount(c.name);
        for (int i = 0; i < pictures; ++i) p.push_back(format("content/makeup/%s/%d.png", c.name, i));
        for (int i = 0; i < c.count; ++i) p.push_back(format("content/makeup/%s/icon/%d.png", c.name, i));
    }
    for (const Category& c : dressCategories()) {
        for (int i = 0; i < c.count; ++i) {
            p.push_back(dress::iconPath(c.name, i));
            // An item of this category is drawn from two half pictures, 0 and 1, instead of one.
            // Five such items add 5 icons and 10 halves, while five items of another category add
            // 5 icons and 5 pictures.
            if (c.name == dress::kDressCategory) {
                p.push_back(dress::dressHalfPath(c.name, i, 0));
                p.push_back(dress::dressHalfPath(c.name, i, 1));
            } else {
                p.push_back(dress::itemPath(c.name, i));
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
    // Numbered from 1 to 8 in the Dressup folder; select_filtericon6 in the list above is a
    // separate file under Sound/UI.
    for (int i = 1; i <= 8; ++i) s.push_back(format("Sound/Game/Dressup/select_filtericon%d.mp3", i));
    for (const char* word : {"alright", "beautiful", "cool", "em", "fantastic", "good", "goodchoice", "goodpick",
                             "great", "ilikeit", "iloveit", "nice", "notbad", "pretty", "trymore", "wah",
                             "wonderful", "wow"}) {
        s.push_back(format("Sound/Model/female_vemi_%s_ovalo.mp3", word));
    }
    for (const std::string& c : makeup_items::categories()) {
        // A null pointer here means that the category has no such sound. The test must stay,
        // because building a std::string from a null pointer is undefined behaviour.
        if (const char* pick = makeup_items::pickSound(c)) s.push_back(pick);
        if (const char* use = makeup_items::useSound(c, nullptr)) s.push_back(use);
    }
    for (const std::string& word : spa_tools::toolWords()) {
        if (const char* pick = spa_tools::pickSound(word)) s.push_back(pick);
        if (const char* use = spa_tools::useSound(word)) s.push_back(use);
    }
    return s;
}

std::vector<std::string> particleFiles() {
    return {"plist/snow fly.plist", "plist/snowclick.plist", "plist/shower1.plist",
            "plist/dryer.plist", "plist/colored star blinking.plist", "plist/flower fall.plist"};
}

std::vector<std::string> layoutFiles() {
    std::vector<std::string> l;
    for (const char* n : {"home", "popup", "select", "spa", "makeup", "dressup", "item", "share", "gate"})
        l.push_back(format("studio/ui/%s.json", std::string(n)));
    return l;
}

// Gives the four spa models first, then the makeup model, then the dress-up model.
std::vector<ArmatureFile> armatureFiles() {
    std::vector<ArmatureFile> list;
    for (int n = 1; n <= 4; ++n) {
        ArmatureFile f;
        f.path = Spa::exportFilePath(n);
        f.armature = Spa::armatureName(n);
        f.bones = spaEraseBones();
        // Only the spa models ask for an animation. The makeup and dress-up entries leave the list
        // empty, so the test looks for none in them.
        f.animations = {"hair"};
        list.push_back(f);
    }
    ArmatureFile makeup;
    makeup.path = MakeUp::kModelExport;
    makeup.armature = MakeUp::kModelArmature;
    makeup.bones = {"spa_makeup", "hair_makeup", "model", "eye", "earring", "necklace"};
    // Adding the painted categories from the table means that a category added there also needs a
    // bone of the same name in the makeup export.
    for (const std::string& c : paintedCategories()) makeup.bones.push_back(c);
    list.push_back(makeup);
    ArmatureFile dress;
    dress.path = Dress::kModelExport;
    dress.armature = Dress::kModelArmature;
    // The test looks these names up as written, so they have to follow the spelling used in the
    // export, "buttom" included.
    dress.bones = {"make", "top", "buttom", "dress1", "dress2", "hair", "model", "bag", "shoes", "glove", "headwear"};
    list.push_back(dress);
    return list;
}

}  // namespace contentcheck
