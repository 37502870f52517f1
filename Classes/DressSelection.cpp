// Putting items on in the dress-up scene: a category button opens the item
// panel with that category's icons; a tap on an icon closes the panel and
// dresses the model, with stars, a sparkle and, a second later, a voice line.
#include "DressSelection.h"


#include "ContentPath.h"
#include "Dress.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "shell/AudioUtil.h"
#include "engine/ui/Button.h"
#include "ui/DressAdapter.h"
#include "ui/ZKGridView.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace dress {

const char* const kDressCategory = "dress";
const char* const kTopBone = "top";
// The same spelling stands in kCategories and serves as category name, picture folder and bone
// name, so changing it in one place alone would break the match in itemClick.
const char* const kBottomBone = "buttom";
const char* const kDressBodiceBone = "dress1";
const char* const kDressSkirtBone = "dress2";

namespace {

struct Category {
    const char* name;
    int count;
};
// Indices run from 0 to count - 1: hair's 24 means 0.png to 23.png. A larger count adds empty
// cells to the grid; a smaller one leaves the last pictures out of reach.
const Category kCategories[] = {
    {"hair", 24}, {"top", 12},  {"buttom", 12},  {"dress", 10},
    {"shoes", 18}, {"glove", 11}, {"headwear", 12}, {"bag", 12},
};

std::string format(const char* pattern, const std::string& category, int index) {
    return contentPath(pattern, category, index);
}

}  // namespace

// Built from kCategories on the first call and kept for the rest of the run, so callers may hold
// the reference.
const std::vector<std::string>& categories() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Category& c : kCategories) v.push_back(c.name);
        return v;
    }();
    return names;
}

int itemCount(const std::string& category) {
    for (const Category& c : kCategories)
        if (category == c.name) return c.count;
    return 0;
}

std::string iconPath(const std::string& category, int index) {
    return format("content/dress/%s/icon/%d.png", category, index);
}

std::string itemPath(const std::string& category, int index) {
    return format("content/dress/%s/%d.png", category, index);
}

// Any half other than 0 counts as the second: category "dress", index 3, half 1 gives
// content/dress/dress/3_1.png.
std::string dressHalfPath(const std::string& category, int index, int half) {
    return format(half == 0 ? "content/dress/%s/%d_0.png" : "content/dress/%s/%d_1.png", category, index);
}

}  // namespace dress

namespace {
const char* const kStarsEffect = "plist/colored star blinking.plist";
const char* const kStarsSound = "Sound/Game/Dressup/the stars flash.mp3";
const char* const kModelSoundKey = "playModelSound";
const float kModelSoundDelay = 1.f;
}  // namespace

void Dress::dressCallback(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    if (m_pItemPanel) {
        m_pItemPanel->setVisible(true);
        closeSettings();
    }
    if (auto* button = dynamic_cast<ui::Button*>(sender)) {
        log("name = %s", button->getName().c_str());
        // The grid's click reports only a position, so itemClick relies on this name to know which
        // category that position belongs to.
        m_curCategory = button->getName();
        IconList icons = getIconData(m_curCategory);
        if (m_pItemGrid) {
            // The first category tap creates the adapter and hands it to the grid. Later taps
            // reuse it, and the data must change before refresh() so that the grid is redrawn from
            // the new icons.
            if (!m_pItemAdapter) {
                m_pItemAdapter = DressAdapter::create(icons.data());
                m_pItemGrid->setAdapter(m_pItemAdapter);
            } else {
                m_pItemAdapter->setData(icons.data());
                m_pItemGrid->refresh();
            }
        }
    }
    AudioUtil::getInstance()->playRandomEffect(m_selectSounds);
}

// The first request for a category fills m_iconCache and later ones return the stored list. Even
// an empty list is stored, so an unknown name is looked up in the catalogue only once.
Dress::IconList Dress::getIconData(const std::string& category) {
    if (isIconLoaded(category)) return getIconDataInMap(category);
    return loadIconData(category);
}

bool Dress::isIconLoaded(const std::string& category) const { return m_iconCache.count(category) != 0; }

Dress::IconList Dress::getIconDataInMap(const std::string& category) const {
    // Uses find() because operator[] would insert an empty entry, and isIconLoaded() would then
    // report the category as loaded.
    auto it = m_iconCache.find(category);
    return it == m_iconCache.end() ? IconList() : it->second;
}

Dress::IconList Dress::loadIconData(const std::string& category) {
    IconList icons;
    const int count = dress::itemCount(category);
    for (int i = 0; i < count; ++i) {
        Sprite* icon = Sprite::create(dress::iconPath(category, i));
        // A picture that cannot be loaded keeps its cell as an empty icon,
        // so every later cell still puts on its own item.
        if (!icon || !icon->getTexture()) icon = Sprite::create();
        // The position in this list is the item index: icon 5 of shoes comes from
        // shoes/icon/5.png, and tapping it puts on shoes/5.png.
        icons.pushBack(icon);
    }
    m_iconCache[category] = icons;
    return icons;
}

void Dress::itemClick(int /*tag*/, MenuItem* /*item*/, int index) {
    if (m_pItemPanel) m_pItemPanel->setVisible(false);
    const std::string& c = m_curCategory;
    if (c == dress::kDressCategory) {
        // The displays are switched before the pictures are set because setBonePicture changes the
        // node that the bone shows at that moment; a half still on its empty display would not get
        // its picture.
        setClothesShow(false);
        setDressShow(true);
        const char* const halves[2] = {dress::kDressBodiceBone, dress::kDressSkirtBone};
        for (int half = 0; half < 2; ++half) {
            Bone* bone = getDressModel() ? getDressModel()->getBone(halves[half]) : nullptr;
            if (!bone) continue;
            setBonePicture(halves[half], dress::dressHalfPath(c, index, half));
            if (Node* node = bone->getDisplayRenderNode()) node->setVisible(true);
        }
    } else if (getDressModel() && getDressModel()->getBone(c)) {
        // Top and bottom come back as a pair, whichever of them was picked, and the dress goes.
        // Other single-bone items, such as shoes or a bag, leave the outfit as it is.
        if (c == dress::kTopBone || c == dress::kBottomBone) {
            setClothesShow(true);
            setDressShow(false);
        }
        setBonePicture(c, dress::itemPath(c, index));
    }
    addEffect(kStarsEffect, 320, 480, 100);
    AudioUtil::getInstance()->playEffect(kStarsSound);
    // A pending voice line keeps its time: two quick picks give one line.
    scheduleOnce([this](float dt) { playModelSound(dt); }, kModelSoundDelay, kModelSoundKey);
}

void Dress::playModelSound(float /*dt*/) { AudioUtil::getInstance()->playRandomEffect(m_voiceLines); }
