// MakeUp: the makeup scene — face armature, category shelf, icon grid and the painting tools.
#include "MakeUp.h"

#include "GirlReactions.h"

#include <cmath>
#include <cstdio>

#include "MakeUpPalette.h"
#include "MakeUpTool.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "shell/Advertising.h"
#include "shell/AudioUtil.h"
#include "shell/Game.h"
#include "shell/GameController.h"
#include "ui/ChoiceAdapter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "ui/ZKGridView.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/Button.h"

using namespace eng;

const char* const MakeUp::kModelExport = "studio/animation/makeup/ZEVA204_makeup.ExportJson";
const char* const MakeUp::kModelArmature = "ZEVA204_makeup";

namespace {
const char* const kLayout = "studio/ui/makeup.json";
const int kAdsTypeOnEnter = 2720;
// Tag of a dot's mark of the current page.
const int kDotMarkTag = 1000;

struct ResponsePoint {
    const char* tool;
    Vec2 point;
};
const ResponsePoint kResponsePoints[] = {
    {"eye_shadow", Vec2(0.14f, 0.46f)}, {"eyeliner", Vec2(0.f, 1.f)}, {"eyelash", Vec2(0.f, 0.9f)},
    {"blusher", Vec2(0.4f, 0.6f)},      {"lipstick", Vec2(0.f, 1.f)},
};

// The face centre on the design box: high enough that the neck and the
// pendant under the chin stay above the shelf on a square screen.
const Vec2 kModelPlace(320, 550);
// Where a chosen tool rests while no finger holds it (design box): on the
// hair beside the temple on the right, above the eye line and the ear, so
// that no tool lies on the cheeks, the lips or an earring it is there to
// show, and inside the width of the narrowest screen.
struct ToolHome {
    const char* tool;
    Vec2 home;
};
const Vec2 kToolHome(540, 700);
const ToolHome kOwnHomes[] = {{"blusher", Vec2(548, 712)}};

Vec2 toolHome(const std::string& tool) {
    for (const ToolHome& h : kOwnHomes) {
        if (tool == h.tool) return h.home;
    }
    return kToolHome;
}

// The finished makeup is the face scaled by this much.
const float kResultScale = 0.153f;
// The part of the face around its centre that the jewellery picture keeps:
// both earrings and the pendant under the chin, in face pixels.
const Size kJewelleryArea(420, 600);
const char* const kJewellery[] = {"earring", "necklace"};

bool isJewellery(const std::string& category) {
    for (const char* name : kJewellery)
        if (category == name) return true;
    return false;
}

// Warm lines only: nothing a child could hear as "could be better".
const char* const kVoices[] = {
    "Sound/Model/female_vemi_alright_ovalo.mp3",   "Sound/Model/female_vemi_beautiful_ovalo.mp3",
    "Sound/Model/female_vemi_em_ovalo.mp3",        "Sound/Model/female_vemi_fantastic_ovalo.mp3",
    "Sound/Model/female_vemi_good_ovalo.mp3",      "Sound/Model/female_vemi_goodchoice_ovalo.mp3",
    "Sound/Model/female_vemi_goodpick_ovalo.mp3",  "Sound/Model/female_vemi_ilikeit_ovalo.mp3",
    "Sound/Model/female_vemi_iloveit_ovalo.mp3",   "Sound/Model/female_vemi_nice_ovalo.mp3",
    "Sound/Model/female_vemi_pretty_ovalo.mp3",
};

}  // namespace

MakeUp* MakeUp::create(Game& game) { return createAutoreleasedWith<MakeUp>(&MakeUp::initFor, game); }

Scene* MakeUp::createScene(Game& game) {
    // Its pictures decode on worker threads while it is built; each uploads
    // when it is first needed or when a frame finds it ready.
    TextureCache::DeferredLoads deferredPictures;
    MakeUp* layer = MakeUp::create(game);
    if (!layer) {
        log("MakeUp: the makeup scene could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

MakeUp::~MakeUp() {
    ENG_SAFE_RELEASE_NULL(m_pAdapter);
    if (m_bArmatureRegistered) ArmatureDataManager::getInstance()->removeArmatureFileInfo(kModelExport);
}

bool MakeUp::init() {
    if (!BaseGameLayer::init()) return false;
    setName("MakeUp");
    m_bArmatureRegistered = ArmatureDataManager::getInstance()->addArmatureFileInfo(kModelExport);
    setBackground("content/bg/bg_makeup.jpg");
    initScribbles();
    initModel(game().controller().getModelID());
    initMakeUpBox();
    initToolPage();
    initDots(m_pPageView ? static_cast<int>(m_pPageView->getPageCount()) : 0);
    // Every visit starts from the girl's own eyes (eye id 0 for model 1);
    // the eye id then carries the choice on to the dress-up scene.
    showOwnEyes();
    initSounds();
    return true;
}

void MakeUp::initWidget() { m_pRootWidget = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(kLayout); }

void MakeUp::initScribbles() {
    // Also the order in which the makeup is composed.
    m_toolNames = makeup_items::paintedCategories();
    for (const ResponsePoint& r : kResponsePoints) m_responsePoints[r.tool] = r.point;
}

void MakeUp::initModel(int modelId) {
    Armature* model = Armature::create(kModelArmature);
    m_pModel = model;
    if (model) {
        model->setAnchorPoint(Vec2(0.5f, 0.5f));
        _G_SetPositon(model, kModelPlace.x, kModelPlace.y, kBorderDesign, kBorderDesign);
        addToContentLayer(model, 0, 0);
    } else {
        log("MakeUp: no armature %s; the scene carries on without the model", kModelArmature);
    }
    m_resultSize = Size(61, 63);
    m_jewellerySize = Size(std::ceil(kJewelleryArea.width * kResultScale), std::ceil(kJewelleryArea.height * kResultScale));

    if (Bone* bone = model ? model->getBone("spa_makeup") : nullptr) {
        bone->addDisplay(Sprite::create(), 0);
        bone->changeDisplayWithIndex(0, true);
    }
    for (const std::string& name : m_toolNames) {
        // A placeholder that the category's canvas replaces later.
        if (Bone* bone = model ? model->getBone(name) : nullptr) {
            bone->addDisplay(Node::create(), 0);
            bone->changeDisplayWithIndex(0, true);
        }
        MakeUpTool* tool = MakeUpTool::create(makeup_items::path("content/makeup/%s.png", name));
        if (!tool) continue;
        tool->setName(name);  // scene dumps and tests find a tool by its category
        tool->m_downCallback = [this](MakeUpTool* t, const Vec2& p) { makeUpToolDown(t, p); };
        tool->m_moveCallback = [this](MakeUpTool* t, const Vec2& from, const Vec2& to) { makeUpToolMove(t, from, to); };
        tool->m_upCallback = [this](MakeUpTool* t, const Vec2& p) { makeUpToolUp(t, p); };
        const Vec2 home = toolHome(name);
        _G_SetPositon(tool, home.x, home.y, kBorderDesign, kBorderDesign);
        addToUILayer(tool, 51, 0);
        tool->setVisible(false);
        auto it = m_responsePoints.find(name);
        if (it != m_responsePoints.end()) tool->setResponsePoint(it->second);
        m_tools[name] = tool;
    }
    // Model 1 keeps the pictures of the export.
    if (modelId != 1) {
        makeup_items::replaceBonePicture(model, "hair_makeup", makeup_items::path("content/makeup/%d.png", modelId));
        makeup_items::replaceBonePicture(model, "model", makeup_items::path("content/makeup/model_%d.png", modelId));
        GirlReactions::wearFaceParts(model, GirlReactions::kCloseUpParts, modelId);
    }
    initGirl();
}

void MakeUp::initMakeUpBox() {
    m_pMakeupBox = m_pRootWidget ? ui::Helper::seekWidgetByName(m_pRootWidget, "makeup_box") : nullptr;
    if (!m_pMakeupBox) {
        // Without the box there is nowhere to show the icons.
        log("MakeUp: the layout has no makeup_box; no item grid");
        return;
    }
    m_pMakeupBox->setVisible(false);
    const Size& box = m_pMakeupBox->getContentSize();
    m_pGridView = ZKGridView::create(Size(box.width - 20, box.height - 20));
    if (!m_pGridView) return;
    m_pGridView->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pGridView->setPosition(Vec2(box.width / 2, box.height / 2));
    m_pMakeupBox->addChild(m_pGridView);
    m_pGridView->setDirection(1);
    m_pGridView->m_ColumnCount = 1;
    m_pGridView->m_LeftMargin = 5;
    m_pGridView->m_TopMargin = 5;
    m_pGridView->setItemClickCall([this](int tag, MenuItem* item, int index) { itemClick(tag, item, index); });
}

void MakeUp::initToolPage() {
    ui::Widget* found = m_pRootWidget ? ui::Helper::seekWidgetByName(m_pRootWidget, "PageView") : nullptr;
    m_pPageView = dynamic_cast<ui::PageView*>(found);
    if (!m_pPageView) {
        log("MakeUp: the layout has no PageView; no shelf");
        return;
    }
    m_pPageView->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { pageViewScroll(sender, type); });
    m_pPageView->addEventListener([this](Ref* sender, ui::PageViewEventType type) { pageViewTurn(sender, type); });
    for (const std::string& name : makeup_items::categories()) {
        auto* box = dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(m_pPageView, name));
        if (!box) continue;
        box->addEventListener([this](Ref* sender, ui::CheckBoxEventType type) { toolClick(sender, type); });
        m_checkBoxes.push_back(box);
    }
}

void MakeUp::initDots(int n) {
    float offset;
    if (n % 2 == 0) {
        offset = static_cast<float>(((n - 1) * 15) / 2 + ((n - 1) / 2) * 20) + 7.5f;
    } else {
        offset = static_cast<float>((n * 15) / 2 + ((n / 2) - 1) * 20 + 10);
    }
    m_dotsAnchor = dotsAnchor();
    float x = m_dotsAnchor.x - offset;
    for (int i = 0; i < n; ++i) {
        Sprite* dot = Sprite::create("content/page_default.png");
        dot->setPosition(Vec2(x, m_dotsAnchor.y));
        addToUILayer(dot, 101, 0);
        Sprite* mark = Sprite::create("content/page_active.png");
        mark->setAnchorPoint(Vec2(0, 0));
        mark->setPosition(Vec2(0, 0));
        mark->setTag(kDotMarkTag);
        mark->setVisible(false);
        dot->addChild(mark);
        m_dots.push_back(dot);
        x += 35;
    }
    if (m_pPageView) showSelectDot(m_pPageView->getCurrentPageIndex());
}

Vec2 MakeUp::dotsAnchor() const {
    // The middle of the screen, 100 units above its bottom edge, and as much
    // higher as the shelf above docks clear of a system bar there.
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const float centre = origin.x + director->getVisibleSize().width / 2;
    return sceneToLayer(Vec2(centre, origin.y + 100 + director->getVisibleSafeInsets().bottom));
}

void MakeUp::onScreenChanged() {
    // The row keeps its shape and moves with the screen's middle.
    const Vec2 anchor = dotsAnchor();
    const Vec2 delta = anchor - m_dotsAnchor;
    for (Sprite* dot : m_dots) dot->setPosition(dot->getPosition() + delta);
    m_dotsAnchor = anchor;
}

void MakeUp::showSelectDot(int index) {
    for (size_t i = 0; i < m_dots.size(); ++i) {
        if (Node* mark = m_dots[i]->getChildByTag(kDotMarkTag)) mark->setVisible(static_cast<int>(i) == index);
    }
}

void MakeUp::pageViewTurn(Ref*, ui::PageViewEventType) {
    if (m_pPageView) showSelectDot(m_pPageView->getCurrentPageIndex());
}

void MakeUp::pageViewScroll(Ref*, ui::TouchEventType type) {
    // Dragging the shelf clears its marks; the category, tool and box stay.
    if (type == ui::TouchEventType::MOVED) changeCheckBox(nullptr);
}

void MakeUp::initSounds() { m_voices.assign(std::begin(kVoices), std::end(kVoices)); }

void MakeUp::onEnter() {
    BaseGameLayer::onEnter();
    game().audio().playBackGroundMusic("Sound/BG/new-happy-friends.mp3");
    Advertising::showAds(kAdsTypeOnEnter);
}

MakeUpTool* MakeUp::getTool(const std::string& category) const {
    auto it = m_tools.find(category);
    return it == m_tools.end() ? nullptr : it->second;
}

// --- selecting, painting, resetting and moving on ---
using makeup_items::path;

namespace {
const char* const kBrush = "solid_brush.png";
// Blusher is a powder: its stamp is wider than a whole blush and fades at
// its rim, so a stroke through the cheek lays the blush on softly and one
// that only grazes it blends in without a line.
const char* const kPowderBrush = "soft_brush.png";

const char* brushFor(const std::string& category) { return category == "blusher" ? kPowderBrush : kBrush; }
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
    markTried(box);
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

Node* MakeUp::hintTarget() {
    // The next category on the shelf page that shows.
    std::vector<Node*> boxes(m_checkBoxes.begin(), m_checkBoxes.end());
    return firstUntried(boxes, m_pPageView);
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
    markChoice(category);
    if (m_pMakeupBox) m_pMakeupBox->setVisible(true);
}

void MakeUp::markChoice(const std::string& category) {
    if (!m_pAdapter) return;
    if (category == "eye") m_pAdapter->setChoose(game().controller().getEyeID());
    else if (isJewellery(category)) m_pAdapter->setChoose(wornItem(category) > 0 ? wornItem(category) : -1);
    else m_pAdapter->setChoose(1);
}

int MakeUp::wornItem(const std::string& category) const {
    auto it = m_worn.find(category);
    return it == m_worn.end() ? 0 : it->second;
}

void MakeUp::takeJewelleryOff() {
    for (const char* name : kJewellery) {
        makeup_items::replaceBonePicture(dynamic_cast<Armature*>(m_pModel), name, path("content/makeup/%s/%d.png", name, 0));
        m_worn.erase(name);
    }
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
    if (!canvas->useBrush(brushFor(category), Scribble::Paint)) canvas->useBrush(kBrush, Scribble::Paint);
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
            game().audio().playRandomEffect(m_voices);
        }
        return;
    }
    // A painted category whose canvas could not be made has nothing to show.
    if (m_tools.find(m_category) != m_tools.end()) return;
    if (m_category == "eye") game().controller().setEyeID(index);
    // The refresh icon shows picture 0 of a jewellery category: none.
    if (isJewellery(m_category)) {
        if (index > 0) m_worn[m_category] = index;
        else m_worn.erase(m_category);
    }
    makeup_items::replaceBonePicture(dynamic_cast<Armature*>(m_pModel), m_category,
                                     path("content/makeup/%s/%d.png", m_category, index));
    markStepDone();
    playUseSound(m_category);
    game().audio().playRandomEffect(m_voices);
}

void MakeUp::makeUpToolDown(MakeUpTool*, const Vec2& point) {
    // The looping use sound runs while the tool is held; she watches it.
    if (m_pCurScribble) playUseSound(m_category);
    if (m_pGirl) m_pGirl->lookAt(point);
}

void MakeUp::makeUpToolMove(MakeUpTool*, const Vec2& from, const Vec2& to) {
    if (m_pGirl) m_pGirl->lookAt(to);
    if (!m_pCurScribble) return;
    m_pCurScribble->armaturePaint(from, to);
    markStepDone();
}

void MakeUp::makeUpToolUp(MakeUpTool*, const Vec2&) {
    game().audio().stopAllEffect();
    if (m_pGirl) m_pGirl->lookAhead();
}

void MakeUp::clear(ScribbleArmatureNode* canvas) {
    if (canvas) canvas->resetCanvas();
}

void MakeUp::clear() {
    for (const auto& entry : m_scribbles) clear(entry.second);
}

void MakeUp::drawBoneInto(Renderer* renderer, const char* boneName, const Vec2& centre) {
    auto* armature = dynamic_cast<Armature*>(m_pModel);
    Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    auto* display = bone ? dynamic_cast<Sprite*>(bone->getDisplayRenderNode()) : nullptr;
    if (!display || !display->getTexture()) return;
    // The painted canvases sit on their bones at the face centre; other
    // pictures keep their offset from it, scaled like the canvases.
    Vec2 faceCentre;
    for (const std::string& name : m_toolNames) {
        if (Bone* painted = armature->getBone(name)) {
            faceCentre = Vec2(painted->getArmatureTransform().tx, painted->getArmatureTransform().ty);
            break;
        }
    }
    const AffineTransform& place = bone->getArmatureTransform();
    const Vec2 offset = Vec2(place.tx, place.ty) + display->getPosition() - faceCentre;
    Sprite* copy = Sprite::createWithSpriteFrame(display->getSpriteFrame());
    if (!copy) return;
    copy->setAnchorPoint(display->getAnchorPoint());
    copy->setPosition(centre + offset * kResultScale);
    copy->setScale(kResultScale);
    copy->visit(renderer);
}

void MakeUp::playPickSound(const std::string& category) {
    if (const char* sound = makeup_items::pickSound(category)) game().audio().playEffect(sound, false);
}

unsigned MakeUp::playUseSound(const std::string& category) {
    bool loops = false;
    const char* sound = makeup_items::useSound(category, &loops);
    if (!sound) return 0;
    const unsigned id = game().audio().playEffect(sound, loops);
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
        if (!celebrateAndLeaveTo(SceneFlow::sceneAfter(game(), SceneId::kMakeUp, FlowStep::kNext))) log("MakeUp: the dress-up scene could not be built");
    }
    return true;
}

void MakeUp::reset() {
    // Starting over takes off everything put on the face: the painted
    // makeup, the eye colour chosen and the jewellery.
    clear();
    showOwnEyes();
    takeJewelleryOff();
    if (isJewellery(m_category)) markChoice(m_category);
}

void MakeUp::showOwnEyes() {
    GameController* state = &game().controller();
    state->setEyeID(makeup_items::modelEyeId(state->getModelID()));
    makeup_items::replaceBonePicture(dynamic_cast<Armature*>(m_pModel), "eye",
                                     path("content/makeup/eye/%d.png", state->getEyeID()));
}

void MakeUp::saveScribble() {
    GameController* state = &game().controller();
    if (!state->makeUpCanvas) {
        // Kept by the game state for the rest of the game.
        RenderTexture* canvas =
            RenderTexture::create(static_cast<int>(m_resultSize.width), static_cast<int>(m_resultSize.height));
        if (!canvas) {
            log("MakeUp: the makeup canvas could not be made");
            return;
        }
        canvas->retain();
        state->makeUpCanvas.reset(canvas);
    }
    RenderTexture* result = state->makeUpCanvas.get();
    Renderer* renderer = Director::getInstance()->getRenderer();
    result->beginWithClear(0, 0, 0, 0);
    const Vec2 centre(m_resultSize.width / 2, m_resultSize.height / 2);
    // The chosen eyes are not composed here: the dress-up girl shows them on
    // a bone of her own under the makeup, so she can blink under it.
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
    saveJewellery(renderer);
}

void MakeUp::saveJewellery(Renderer* renderer) {
    GameController* state = &game().controller();
    if (!state->jewelleryCanvas) {
        RenderTexture* canvas =
            RenderTexture::create(static_cast<int>(m_jewellerySize.width), static_cast<int>(m_jewellerySize.height));
        if (!canvas) {
            log("MakeUp: the jewellery canvas could not be made");
            return;
        }
        canvas->retain();
        state->jewelleryCanvas.reset(canvas);
    }
    RenderTexture* result = state->jewelleryCanvas.get();
    result->beginWithClear(0, 0, 0, 0);
    const Vec2 centre(m_jewellerySize.width / 2, m_jewellerySize.height / 2);
    for (const char* name : kJewellery)
        if (wornItem(name) > 0) drawBoneInto(renderer, name, centre);
    result->end();
    renderer->render();
}
