// The makeup scene's behaviour: choosing a category on the shelf, a colour
// or item in the side box, painting with the category's tool, resetting,
// and composing the finished makeup when the player moves on.
#include "MakeUpSelection.h"


#include "ContentPath.h"
#include "Dress.h"
#include "MakeUp.h"
#include "MakeUpTool.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/AudioUtil.h"
#include "shell/GameController.h"
#include "engine/ui/Button.h"
#include "ui/ChoiceAdapter.h"
#include "ui/ZKGridView.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace makeup_items {
namespace {

struct Category {
    const char* name;
    int icons;
    const char* pick;
    const char* use;
    bool useLoops;
};
// Earrings and necklaces: pictures 1..6 are the items, picture 0 is none.
const Category kCategories[] = {
    {"eye", 7, "Sound/Game/Makeup/eyeball_pick.mp3", "Sound/Game/Makeup/eyeball_use.mp3", false},
    {"eye_shadow", 20, "Sound/Game/Makeup/eyeshadow_pick.mp3", "Sound/Game/Makeup/eyeshadow_use.mp3", true},
    {"eyeliner", 6, "Sound/Game/Makeup/eyeliner_pick.mp3", "Sound/Game/Makeup/eyeliner_use.mp3", true},
    {"eyelash", 34, "Sound/Game/Makeup/eyelash_pick.mp3", "Sound/Game/Makeup/eyelash_use.mp3", true},
    {"blusher", 14, "Sound/Game/Makeup/blusher_pick.mp3", "Sound/Game/Makeup/blusher_use.mp3", true},
    {"lipstick", 17, "Sound/Game/Makeup/lip_pick.mp3", "Sound/Game/Makeup/lip_use.mp3", true},
    {"earring", 6, nullptr, nullptr, false},
    {"necklace", 6, nullptr, nullptr, false},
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

using makeup_items::path;

namespace {
const char* const kBrush = "solid_brush.png";
const float kResultScale = 0.153f;
}  // namespace

void MakeUp::toolClick(Ref* sender, ui::CheckBoxEventType type) {
    auto* box = dynamic_cast<ui::CheckBox*>(sender);
    changeCheckBox(box);
    if (type == ui::CheckBoxEventType::UNSELECTED) {
        m_pCurScribble = nullptr;
        if (m_pMakeupBox) m_pMakeupBox->setVisible(false);
        changeMakeUptool("");
        return;
    }
    if (!box) return;
    m_category = box->getName();
    changeMakeUptool(m_category);
    showMakeupBox(m_category);
    m_pCurScribble = findScribbleObj(m_category);
    // The first colour, which the box marks, becomes the target again and
    // paints, also after the refresh icon had stopped the painting.
    if (m_pCurScribble) {
        m_pCurScribble->useTarget(path("content/makeup/%s/0.png", m_category));
        m_pCurScribble->setArmaturePaint(true);
    }
    playPickSound(m_category);
}

void MakeUp::changeCheckBox(ui::CheckBox* box) {
    for (ui::CheckBox* other : m_checkBoxes) {
        if (other != box) other->setSelected(false);
    }
}

void MakeUp::changeMakeUptool(const std::string& name) {
    for (auto& entry : m_tools) entry.second->setVisible(entry.first == name);
}

void MakeUp::showMakeupBox(const std::string& category) {
    std::vector<Sprite*> icons = getIconData(category);
    if (!m_pAdapter) {
        m_pAdapter = ChoiceAdapter::create(icons);
        ENG_SAFE_RETAIN(m_pAdapter);
        if (m_pGridView && m_pAdapter) m_pGridView->setAdapter(m_pAdapter);
    } else {
        m_pAdapter->setData(icons);
        if (m_pGridView) m_pGridView->refresh();
    }
    // New borders start visible: mark the current choice after every layout.
    if (m_pAdapter) {
        if (category == "eye") m_pAdapter->setChoose(SingleTon<GameController>::getInstance()->getEyeID());
        else m_pAdapter->setChoose(1);
    }
    if (m_pMakeupBox) m_pMakeupBox->setVisible(true);
}

std::vector<Sprite*> MakeUp::getIconData(const std::string& category) { return loadIconData(category); }

std::vector<Sprite*> MakeUp::loadIconData(const std::string& category) {
    std::vector<Sprite*> icons;
    auto add = [&icons](const std::string& file) {
        Sprite* icon = Sprite::create(file);
        // A picture that cannot be loaded keeps its cell as an empty icon,
        // so every later cell still chooses its own item.
        if (!icon || !icon->getTexture()) icon = Sprite::create();
        if (icon) icons.push_back(icon);
    };
    if (category != "eye") add("content/makeup/icon_refresh.png");
    const int count = makeup_items::iconCount(category);
    for (int i = 0; i < count; ++i) add(path("content/makeup/%s/icon/%d.png", category, i));
    return icons;
}

ScribbleArmatureNode* MakeUp::findScribbleObj(const std::string& category) {
    if (m_tools.find(category) == m_tools.end()) return nullptr;
    if (ScribbleArmatureNode* existing = m_scribbles.at(category)) return existing;

    const std::string first = path("content/makeup/%s/0.png", category);
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(first);
    if (!texture) {
        log("not found img:%s", first.c_str());
        return nullptr;
    }
    ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(texture->getContentSize());
    if (!canvas) return nullptr;
    canvas->useTarget(first);
    canvas->useBrush(kBrush, Scribble::Paint);
    // Painting comes only from the tool's strokes.
    canvas->disable();
    if (m_pModel) canvas->setArmaturePosition(m_pModel->getPosition());
    auto* armature = dynamic_cast<Armature*>(m_pModel);
    if (Bone* bone = armature ? armature->getBone(category) : nullptr) {
        bone->addDisplay(canvas, 0);
        bone->changeDisplayWithIndex(0, true);
    }
    m_scribbles.insert(category, canvas);
    return canvas;
}

void MakeUp::itemClick(int, MenuItem*, int index) {
    if (m_pAdapter) m_pAdapter->setChoose(index);
    if (ScribbleArmatureNode* canvas = m_scribbles.at(m_category)) {
        if (index == 0) {
            // The refresh icon: nothing is painted until a colour is chosen.
            clear(canvas);
            canvas->setArmaturePaint(false);
        } else {
            canvas->setArmaturePaint(true);
            canvas->useTarget(path("content/makeup/%s/%d.png", m_category, index - 1));
            AudioUtil::getInstance()->playRandomEffect(m_voices);
        }
        return;
    }
    // A painted category whose canvas could not be made has nothing to show.
    if (m_tools.find(m_category) != m_tools.end()) return;
    if (m_category == "eye") SingleTon<GameController>::getInstance()->setEyeID(index);
    makeup_items::replaceBonePicture(dynamic_cast<Armature*>(m_pModel), m_category,
                                     path("content/makeup/%s/%d.png", m_category, index));
    playUseSound(m_category);
    AudioUtil::getInstance()->playRandomEffect(m_voices);
}

void MakeUp::makeUpToolDown(MakeUpTool*, const Vec2&) {
    // The looping use sound runs while the tool is held.
    if (m_pCurScribble) playUseSound(m_category);
}

void MakeUp::makeUpToolMove(MakeUpTool*, const Vec2& from, const Vec2& to) {
    if (m_pCurScribble) m_pCurScribble->armaturePaint(from, to);
}

void MakeUp::makeUpToolUp(MakeUpTool*, const Vec2&) { AudioUtil::getInstance()->stopAllEffect(); }

void MakeUp::clear(ScribbleArmatureNode* canvas) {
    if (canvas) canvas->resetCanvas();
}

void MakeUp::clear() {
    for (const auto& entry : m_scribbles) clear(entry.second);
}

void MakeUp::drawEyesInto(Renderer* renderer, const Vec2& centre) {
    auto* armature = dynamic_cast<Armature*>(m_pModel);
    Bone* eye = armature ? armature->getBone("eye") : nullptr;
    auto* display = eye ? dynamic_cast<Sprite*>(eye->getDisplayRenderNode()) : nullptr;
    if (!display || !display->getTexture()) return;
    // The painted canvases sit on their bones at the face centre; the eyes
    // keep their offset from it, scaled like the canvases.
    Vec2 faceCentre;
    for (const std::string& name : m_toolNames) {
        if (Bone* painted = armature->getBone(name)) {
            faceCentre = Vec2(painted->getArmatureTransform().tx, painted->getArmatureTransform().ty);
            break;
        }
    }
    const AffineTransform& bone = eye->getArmatureTransform();
    const Vec2 offset = Vec2(bone.tx, bone.ty) + display->getPosition() - faceCentre;
    Sprite* eyes = Sprite::createWithSpriteFrame(display->getSpriteFrame());
    if (!eyes) return;
    eyes->setAnchorPoint(display->getAnchorPoint());
    eyes->setPosition(centre + offset * kResultScale);
    eyes->setScale(kResultScale);
    eyes->visit(renderer);
}

void MakeUp::playPickSound(const std::string& category) {
    if (const char* sound = makeup_items::pickSound(category)) AudioUtil::getInstance()->playEffect(sound, false);
}

unsigned MakeUp::playUseSound(const std::string& category) {
    bool loops = false;
    const char* sound = makeup_items::useSound(category, &loops);
    if (!sound) return 0;
    const unsigned id = AudioUtil::getInstance()->playEffect(sound, loops);
    return category == "eye" ? 0 : id;
}

bool MakeUp::nextStep() {
    const int page = m_pPageView ? m_pPageView->getCurrentPageIndex() : 0;
    const int pages = m_pPageView ? static_cast<int>(m_pPageView->getPageCount()) : 0;
    if (page + 1 < pages) {
        m_pPageView->scrollToPage(page + 1);
    } else {
        saveScribble();
        // The makeup done: sparkles and a cheer, then dress-up.
        if (!celebrateAndLeaveTo(Dress::createScene())) log("MakeUp: the dress-up scene could not be built");
    }
    return true;
}

void MakeUp::reset() {
    clear();
    showOwnEyes();
}

void MakeUp::showOwnEyes() {
    GameController* state = SingleTon<GameController>::getInstance();
    state->setEyeID(makeup_items::modelEyeId(state->getModelID()));
    makeup_items::replaceBonePicture(dynamic_cast<Armature*>(m_pModel), "eye",
                                     path("content/makeup/eye/%d.png", state->getEyeID()));
}

void MakeUp::saveScribble() {
    GameController* state = SingleTon<GameController>::getInstance();
    if (!state->makeUpCanvas) {
        // Kept by the game state for the rest of the process.
        state->makeUpCanvas = RenderTexture::create(static_cast<int>(m_resultSize.width),
                                                    static_cast<int>(m_resultSize.height));
        if (!state->makeUpCanvas) {
            log("MakeUp: the makeup canvas could not be made");
            return;
        }
        state->makeUpCanvas->retain();
    }
    RenderTexture* result = state->makeUpCanvas;
    Renderer* renderer = Director::getInstance()->getRenderer();
    result->beginWithClear(0, 0, 0, 0);
    const Vec2 centre(m_resultSize.width / 2, m_resultSize.height / 2);
    // The chosen eyes under the painted categories, as on the face here: the
    // dress-up girl's face is this one scaled down, so they cover her eyes.
    drawEyesInto(renderer, centre);
    // Later categories over earlier ones: lipstick on top.
    for (const std::string& name : m_toolNames) {
        ScribbleArmatureNode* canvas = m_scribbles.at(name);
        if (!canvas) continue;
        const Vec2 saved = canvas->getPosition();
        canvas->setPosition(centre);
        canvas->setScale(kResultScale);
        canvas->visit(renderer);
        canvas->setPosition(saved);
        canvas->setScale(1.0f);
    }
    result->end();
    renderer->render();
}
