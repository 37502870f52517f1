// The dress-up scene: building the layer, the model and its bones, the item
// panel with its grid, the sound lists, putting items on, the share screen
// with its photo, and leaving the scene.
#include "Dress.h"

#include "GirlReactions.h"
#include "MakeUpPalette.h"
#include "MoreGamesButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DressCatalogue.h"
#include "GrownUpGate.h"
#include "HangingDress.h"
#include "PhotoAlbum.h"
#include "AlbumPage.h"
#include "PhotoShare.h"
#include "PopUpLayer.h"
#include "QZSystemFunction.h"
#include "engine/actions/Actions.h"
#include "engine/renderer/Image.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/Game.h"
#include "shell/AdapterScreen.h"
#include "shell/Advertising.h"
#include "shell/AudioUtil.h"
#include "shell/GameController.h"
#include "engine/ui/Button.h"
#include "ui/DressAdapter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "ui/ZKGridView.h"

using namespace eng;
using eng::ui::TouchEventType;

// Builds the dress-up scene on the frame of BaseGameLayer: an armature model whose bones carry
// makeup, hair, bag and garments, and a hidden item panel with a grid. BaseGameLayer::init calls
// initWidget, so the layout has been loaded when Dress::init goes on to wire its buttons. A
// garment bone has two displays, its picture at 0 and an empty sprite at 1, and showing or hiding
// it is a switch between them. Category buttons, page buttons, the close button and the grid each
// report to a callback of their own. Reset builds a fresh scene instead of undoing changes.
const char* const Dress::kModelExport = "studio/animation/dress/ZEVA204_dress.ExportJson";
const char* const Dress::kModelArmature = "ZEVA204_dress";

namespace {
// The dress-up face parts of each girl (tools/content/dress/face_parts.py).
const char* const kFaceParts = "content/dress/face";
const char* const kLayout = "studio/ui/dressup.json";
const char* const kItemLayout = "studio/ui/item.json";
const char* const kBackground = "content/bg/bg_dress.jpg";
const char* const kCloseButtonPicture = "content/ui/common/btn_close.png";
// The one effect that start-up preloads.
const char* const kCloseSound = "Sound/UI/button_close.mp3";
const char* const kMusic = "Sound/BG/new-happy-friends.mp3";
const float kListScrollTime = 0.3f;
// The item grid inside the item box.
const float kGridInset = 50.f;
const int kGridColumns = 4;
const float kGridSpacing = 25.f;
// The little dresses on the background's clothes rail: one picture per
// colour, hung by their hooks along the rail (design box, y up).
const char* const kRailDressPicture = "content/dress/rail/%d.png";
const int kRailColours = 8;
const float kRailFirstX = 30.f;
const float kRailStep = 80.f;
const float kRailY = 870.f;
}  // namespace

Dress* Dress::create(Game& game) { return createAutoreleasedWith<Dress>(&Dress::initFor, game); }

Scene* Dress::createScene(Game& game) {
    // Its pictures decode on worker threads while it is built; each uploads
    // when it is first needed or when a frame finds it ready.
    TextureCache::DeferredLoads deferredPictures;
    Dress* layer = Dress::create(game);
    if (!layer) {
        log("Dress: the dress-up scene could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

Dress::~Dress() {
    if (m_bArmatureRegistered) ArmatureDataManager::getInstance()->removeArmatureFileInfo(kModelExport);
    ENG_SAFE_RELEASE(m_pCaptureCanvas);
    m_iconCache.clear();
}

bool Dress::init() {
    if (!BaseGameLayer::init()) return false;
    setName("Dress");
    setBackground(kBackground);
    hangRailDresses();
    m_bArmatureRegistered = ArmatureDataManager::getInstance()->addArmatureFileInfo(kModelExport);

    if (m_pRootWidget) {
        m_pCategoryList = dynamic_cast<ui::ListView*>(ui::Helper::seekWidgetByName(m_pRootWidget, "dressup_list"));
        if (m_pCategoryList) {
            // The category buttons are the list's items.
            for (ui::Widget* item : m_pCategoryList->getItems()) {
                if (auto* button = dynamic_cast<ui::Button*>(item)) {
                    button->addTouchEventListener(
                        [this](Ref* sender, TouchEventType type) { dressCallback(sender, type); });
                }
            }
        }
        for (const char* name : {"page_btn_prev", "page_btn_next"}) {
            if (auto* button = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(m_pRootWidget, name))) {
                button->addTouchEventListener(
                    [this](Ref* sender, TouchEventType type) { scrollCallback(sender, type); });
            }
        }
    }
    initModel(game().controller().getModelID());
    initChoose();
    initSounds();
    return true;
}

void Dress::initWidget() { m_pRootWidget = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(kLayout); }

Armature* Dress::getDressModel() const { return dynamic_cast<Armature*>(m_pModel); }

void Dress::initModel(int modelId) {
    Armature* model = Armature::create(kModelArmature);
    if (!model) {
        log("Dress: no armature %s", kModelArmature);
        return;
    }
    m_pModel = model;
    model->setAnchorPoint(Vec2(0.5f, 0.5f));
    _G_SetPositon(model, 320, 480, kBorderDesign, kBorderDesign);
    addToContentLayer(model, 0, 0);
    m_dressingPlace = model->getPosition();

    GameController* state = &game().controller();
    Director::getInstance()->getTextureCache()->removeTextureForKey(state->getMakeUpImgPath());

    // The finished makeup and the jewellery worn with it, when the makeup
    // scene has saved them; else the exported (empty) pictures.
    showCanvasOnBone("make", state->makeUpCanvas.get());
    showCanvasOnBone("jewellery", state->jewelleryCanvas.get());

    // An empty second display hides each garment without losing its picture.
    for (const char* name : {dress::kTopBone, dress::kBottomBone, dress::kDressBodiceBone, dress::kDressSkirtBone}) {
        if (Bone* bone = model->getBone(name)) bone->addDisplay(Sprite::create(), 1);
    }
    setClothesShow(false);

    if (modelId != 1) {
        char path[64];
        std::snprintf(path, sizeof path, "content/dress/hair/%d.png", modelId);
        setBonePicture("hair", path);
        std::snprintf(path, sizeof path, "content/dress/model_%d.png", modelId);
        setBonePicture("model", path);
        std::snprintf(path, sizeof path, "content/dress/bag/%d.png", modelId);
        setBonePicture("bag", path);
        GirlReactions::wearFaceParts(model, kFaceParts, modelId);
    }
    // The eyes she left the makeup scene with (her own when she has not
    // been there), under the makeup so that she blinks under it.
    const int eyeId = state->makeUpCanvas ? state->getEyeID() : makeup_items::modelEyeId(modelId);
    char eyes[64];
    std::snprintf(eyes, sizeof eyes, "content/makeup/eye/%d.png", eyeId);
    setBonePicture("eye", eyes);
    initGirl();
}

void Dress::showCanvasOnBone(const std::string& boneName, RenderTexture* canvas) {
    Armature* model = getDressModel();
    Bone* bone = model ? model->getBone(boneName) : nullptr;
    if (!bone || !canvas) return;
    Sprite* picture = Sprite::createWithTexture(canvas->getTexture());
    if (!picture) return;
    if (Node* exported = bone->getDisplay(0)) {
        picture->setPosition(exported->getPosition());
        picture->setAnchorPoint(exported->getAnchorPoint());
    }
    bone->addDisplay(picture, 0);
    bone->changeDisplayWithIndex(0, true);
}

// Swaps a bone's picture without adding a display. Any missing link, from the model to the loaded
// picture's frame, returns false before the node is touched, so a failure leaves the old picture
// in place.
bool Dress::setBonePicture(const std::string& boneName, const std::string& path) {
    Armature* model = getDressModel();
    Bone* bone = model ? model->getBone(boneName) : nullptr;
    if (!bone) return false;
    auto* node = dynamic_cast<Sprite*>(bone->getDisplayRenderNode());
    if (!node) return false;
    Sprite* picture = Sprite::create(path);
    if (!picture || !picture->getTexture()) return false;
    // The node keeps its place and anchor, which come from the armature.
    SpriteFrame* frame = picture->getSpriteFrame();
    if (!frame) return false;
    node->setSpriteFrame(frame);
    return true;
}

// initModel adds the empty display at 1 for the four garment bones only, so hiding is meant for
// those. A missing model or bone is passed over silently.
void Dress::showBoneDisplay(const std::string& boneName, bool show) {
    Armature* model = getDressModel();
    if (Bone* bone = model ? model->getBone(boneName) : nullptr) bone->changeDisplayWithIndex(show ? 0 : 1, false);
}

// Top and bottom switch as a pair, apart from the two dress bones, which setDressShow handles.
// Neither method touches the other's bones, so changing from one outfit to the other takes a call
// to both.
void Dress::setClothesShow(bool show) {
    showBoneDisplay(dress::kTopBone, show);
    showBoneDisplay(dress::kBottomBone, show);
}

void Dress::setDressShow(bool show) {
    showBoneDisplay(dress::kDressBodiceBone, show);
    showBoneDisplay(dress::kDressSkirtBone, show);
}

void Dress::initChoose() {
    m_pItemPanel = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(kItemLayout);
    if (!m_pItemPanel) return;
    addToUILayer(m_pItemPanel, 100, 0);
    m_pItemPanel->setVisible(false);

    ui::Widget* box = ui::Helper::seekWidgetByName(m_pItemPanel, "item_box");
    if (!box) {
        log("Dress: the item panel has no item_box");
        return;
    }
    const Size boxSize = box->getContentSize();
    m_pCloseButton = ui::Button::create(kCloseButtonPicture);
    if (m_pCloseButton) {
        m_pCloseButton->setPosition(Vec2(boxSize.width, boxSize.height));
        box->addChild(m_pCloseButton);
        m_pCloseButton->addTouchEventListener(
            [this](Ref* sender, TouchEventType type) { closeCallback(sender, type); });
    }

    // The inset is the sum of both sides: a box of 500 by 600 gets a grid of 450 by 550.
    m_pItemGrid = ZKGridView::create(Size(boxSize.width - kGridInset, boxSize.height - kGridInset));
    if (!m_pItemGrid) return;
    m_pItemGrid->setPosition(Vec2(boxSize.width / 2, boxSize.height / 2));
    box->addChild(m_pItemGrid);
    m_pItemGrid->setDirection(1);
    m_pItemGrid->m_ColumnCount = kGridColumns;
    m_pItemGrid->m_VerticalSpacing = kGridSpacing;
    m_pItemGrid->m_HorizontalSpacing = kGridSpacing;
    m_pItemGrid->setItemClickCall([this](int tag, MenuItem* item, int index) { itemClick(tag, item, index); });
}

void Dress::initSounds() {
    m_selectSounds.clear();
    for (int i = 1; i <= 8; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "Sound/Game/Dressup/select_filtericon%d.mp3", i);
        m_selectSounds.push_back(path);
    }
    // Warm lines only: nothing a child could hear as "could be better".
    static const char* const kVoiceWords[] = {
        "alright", "beautiful", "em",   "fantastic", "good", "goodchoice", "goodpick", "ilikeit",
        "iloveit", "nice",      "pretty", "wonderful", "cool", "great",      "wah",      "wow",
    };
    m_voiceLines.clear();
    for (const char* word : kVoiceWords) m_voiceLines.push_back(std::string("Sound/Model/female_vemi_") + word + "_ovalo.mp3");
}

void Dress::closeCallback(Ref* /*sender*/, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    if (m_pItemPanel) m_pItemPanel->setVisible(false);
    game().audio().playEffect(kCloseSound);
}

void Dress::scrollCallback(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button || !m_pCategoryList) return;
    // Either button goes to an end of the list, not on by one page.
    if (button->getName() == "page_btn_prev") {
        m_pCategoryList->scrollToTop(kListScrollTime, true);
    } else if (button->getName() == "page_btn_next") {
        m_pCategoryList->scrollToBottom(kListScrollTime, true);
    }
}

void Dress::onEnter() {
    BaseGameLayer::onEnter();
    game().audio().playBackGroundMusic(kMusic);
}

void Dress::reset() { leaveTo(SceneFlow::sceneAgain(game(), sceneId())); }


ParticleSystem* Dress::addEffect(const std::string& file, float x, float y, int z) {
    ParticleSystem* effect = ParticleSystem::create(file);
    if (!effect) return nullptr;
    effect->setAutoRemoveOnFinish(true);
    addToContentLayer(effect, z, 0);
    _G_SetPositon(effect, x, y, kBorderDesign, kBorderDesign);
    return effect;
}

// --- putting items on ---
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
        markTried(button);
        m_curCategory = button->getName();
        IconList icons = getIconData(m_curCategory);
        if (m_pItemGrid) {
            if (!m_pItemAdapter) {
                m_pItemAdapter = DressAdapter::create(icons.data());
                m_pItemGrid->setAdapter(m_pItemAdapter);
            } else {
                m_pItemAdapter->setData(icons.data());
                m_pItemGrid->refresh();
            }
        }
    }
    game().audio().playRandomEffect(m_selectSounds);
}

Dress::IconList Dress::getIconData(const std::string& category) {
    if (isIconLoaded(category)) return getIconDataInMap(category);
    return loadIconData(category);
}

bool Dress::isIconLoaded(const std::string& category) const { return m_iconCache.count(category) != 0; }

Dress::IconList Dress::getIconDataInMap(const std::string& category) const {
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
        icons.pushBack(icon);
    }
    m_iconCache[category] = icons;
    return icons;
}

void Dress::itemClick(int /*tag*/, MenuItem* /*item*/, int index) {
    if (m_pItemPanel) m_pItemPanel->setVisible(false);
    markStepDone();
    const std::string& c = m_curCategory;
    if (c == dress::kDressCategory) {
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
        if (c == dress::kTopBone || c == dress::kBottomBone) {
            setClothesShow(true);
            setDressShow(false);
        }
        setBonePicture(c, dress::itemPath(c, index));
    }
    addEffect(kStarsEffect, 320, 480, 100);
    game().audio().playEffect(kStarsSound);
    // A pending voice line keeps its time: two quick picks give one line.
    scheduleOnce([this](float dt) { playModelSound(dt); }, kModelSoundDelay, kModelSoundKey);
}

void Dress::playModelSound(float /*dt*/) { game().audio().playRandomEffect(m_voiceLines); }

// --- the share screen and the photo ---
namespace {
const char* const kShareMusic = "Sound/BG/back-on-track.mp3";
const char* const kDressMusic = "Sound/BG/new-happy-friends.mp3";
const char* const kFlowerEffect = "plist/flower fall.plist";
// The petals start above the top of the design box and fall for 3 s.
const float kFlowerY = 1136.f;
const float kFlowerDuration = 3.f;
// The girl on the share screen: how much larger, how far lower (design
// units), and how long the change takes. Where the screen is too short for
// that (a square one), she is shown as large as fits between the title
// band at the top and a margin at the bottom, hat to soles.
const float kShareZoom = 1.45f;
const float kShareLift = -20.f;
const float kShareTitleBand = 118.f;
const float kShareBottomMargin = 12.f;
const float kFramingTime = 0.4f;
const int kFramingTag = 62;

// After a photo is saved, further camera taps wait this long: one photo
// per deliberate press, even when the save completes at once.
const float kPhotoGuardSeconds = 1.f;
const char* const kPhotoGuardKey = "photoGuard";
// Advertisement shown when the player goes back to dressing.
const int kAdsTypeOnBack = 2720;
}  // namespace

bool Dress::nextStep() {
    if (!m_pShareLayout) initShare();
    if (!m_pShareLayout) {
        // Hiding the dressing controls without a share screen to show
        // would leave the player with no buttons at all.
        log("Dress: no share screen; the dressing controls stay");
        return false;
    }
    m_pShareLayout->setVisible(true);
    if (m_pRootWidget) m_pRootWidget->setVisible(false);
    frameForShare(true);
    game().audio().playBackGroundMusic(kShareMusic);
    if (ParticleSystem* flowers = addEffect(kFlowerEffect, 320, kFlowerY, 50)) {
        flowers->setDuration(kFlowerDuration);
    }
    // The dressing done: sparkles and a cheer over the finished look, and
    // she giggles with joy at it whenever she last reacted.
    celebrate();
    if (m_pGirl) m_pGirl->react(GirlReactions::Reaction::kGiggle, /*force=*/true);
    runAction(CallFunc::create([]() { Advertising::showLoadingScreen(); }));
    return true;
}

void Dress::frameForShare(bool sharing) {
    if (!m_pModel) return;
    // Larger by half and a little lower: the crown (and a hat on it) stays
    // under the share screen's title, the face sits in the upper half, and
    // the whole look, hem and shoes included, stays on the screen.
    float scale = 1.f;
    Vec2 place = m_dressingPlace;
    if (sharing) shareFraming(scale, place);
    m_pModel->stopActionByTag(kFramingTag);
    Action* framing = Spawn::create(EaseOut::create(ScaleTo::create(kFramingTime, scale), 2.f),
                                    EaseOut::create(MoveTo::create(kFramingTime, place), 2.f));
    framing->setTag(kFramingTag);
    m_pModel->runAction(framing);
}

void Dress::shareFraming(float& scale, Vec2& place) const {
    scale = kShareZoom;
    place = m_dressingPlace + Vec2(0, kShareLift);
    Armature* model = getDressModel();
    Node* parent = m_pModel->getParent();
    if (!model || !parent) return;
    // Her extent in armature space (the armature scales about its origin),
    // and the band of the screen she may fill, in her parent's space.
    const Rect body = model->getArmatureBoundingBox();
    Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    const float low = parent->convertToNodeSpace(Vec2(0, origin.y + kShareBottomMargin)).y;
    const float high = parent->convertToNodeSpace(Vec2(0, origin.y + visible.height - kShareTitleBand)).y;
    const float bottom = body.getMinY(), top = body.getMaxY();
    if (top - bottom <= 0.f || high <= low) return;
    scale = std::min(kShareZoom, (high - low) / (top - bottom));
    // As planned when it fits; else moved up or down just enough.
    const float lowest = low - bottom * scale, highest = high - top * scale;
    place.y = std::max(lowest, std::min(place.y, highest));
}

void Dress::hangRailDresses() {
    for (HangingDress* dress : m_railDresses) dress->removeFromParent();
    m_railDresses.clear();
    // Design-box x of the dresses' hooks: every kRailStep units from
    // kRailFirstX, on to both edges of whatever the screen shows.
    Director* director = Director::getInstance();
    const float offset = game().screen().m_designOffset.x;
    const float left = director->getVisibleOrigin().x - offset;
    const float right = left + director->getVisibleSize().width;
    const int first = int(std::floor((left - kRailFirstX) / kRailStep)) - 1;
    const int last = int(std::ceil((right - kRailFirstX) / kRailStep)) + 1;
    for (int k = first; k <= last; ++k) {
        const int colour = ((k % kRailColours) + kRailColours) % kRailColours;
        char path[64];
        std::snprintf(path, sizeof path, kRailDressPicture, colour);
        HangingDress* dress = HangingDress::create(path, game().audio());
        if (!dress) continue;
        addToBgLayer(dress, 1, 0);
        _G_SetPositon(dress, kRailFirstX + kRailStep * k, kRailY, kBorderDesign, kBorderDesign);
        m_railDresses.push_back(dress);
    }
}

void Dress::onScreenChanged() {
    hangRailDresses();
    // A turned screen has room for another framing of the share screen;
    // she takes it at once, as a scene opened in that shape shows her.
    if (m_pModel && m_pShareLayout && m_pShareLayout->isVisible()) {
        float scale = 1.f;
        Vec2 place;
        shareFraming(scale, place);
        m_pModel->stopActionByTag(kFramingTag);
        m_pModel->setScale(scale);
        m_pModel->setPosition(place);
    }
}

void Dress::initShare() {
    m_pShareLayout = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(dress::kShareLayout);
    if (!m_pShareLayout) return;
    game().texts().translate(m_pShareLayout);
    addToUILayer(m_pShareLayout, 0, 0);
    auto wire = [this](Node* parent) {
        for (Node* child : parent->getChildren()) {
            if (auto* button = dynamic_cast<ui::Button*>(child)) {
                button->addTouchEventListener(
                    [this](Ref* sender, TouchEventType type) { shareCallback(sender, type); });
            }
        }
    };
    wire(m_pShareLayout);
    if (Node* group = m_pShareLayout->getChildByName("share_abs")) wire(group);
    hideMoreGamesWithoutPage(m_pShareLayout, "share_btn_bg");
    m_pShareLayout->setVisible(false);
}

void Dress::shareCallback(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bPhotoSaving || m_bLeaving) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    AudioUtil* audio = &game().audio();
    if (name == "public_btn_back") {
        backToDressing();
    } else if (name == "share_btn_home") {
        showDialog(kDialogHome);
        audio->playEffect("Sound/UI/select_filtericon6.mp3");
    } else if (name == "share_btn_bg") {
        // The store page leaves the game: a grown-up answers first.
        GrownUpGate::ask(game(), this, [] { QZSystemFunction().showMoreGame(); });
        audio->playEffect("Sound/UI/button_common2.mp3");
    } else if (name == "share_btn_album") {
        AlbumPage::open(game(), this);
    } else if (name == "share_btn_photo") {
        if (m_bPhotoGuard) return;
        takePhoto();
        audio->playEffect("Sound/UI/button_camera.mp3");
    }
}

Node* Dress::hintTarget() {
    // The share screen: the camera, until a photo is taken (its message
    // may then be on screen, drawn by the system).
    if (isSharing())
        return m_bPhotoTaken ? nullptr : ui::Helper::seekWidgetByName(m_pShareLayout, "share_btn_photo");
    // Choosing an item: the panel's own grid is the next thing.
    if (m_pItemPanel && m_pItemPanel->isVisible()) return nullptr;
    std::vector<Node*> categories;
    if (m_pCategoryList)
        for (ui::Widget* item : m_pCategoryList->getItems()) categories.push_back(item);
    return firstUntried(categories, m_pCategoryList);
}

bool Dress::isSharing() const { return m_pShareLayout && m_pShareLayout->isVisible(); }

void Dress::backToDressing() {
    if (m_pShareLayout) m_pShareLayout->setVisible(false);
    if (m_pRootWidget) m_pRootWidget->setVisible(true);
    frameForShare(false);
    Advertising::showAds(kAdsTypeOnBack);
    game().audio().playBackGroundMusic(kDressMusic);
    game().audio().playEffect("Sound/UI/button_previous.mp3");
}

bool Dress::onBackKeyDown() {
    if (!isSharing()) return BaseGameLayer::onBackKeyDown();
    // The share screen: the key answers what is on top. A question asked
    // from it (go home?) is answered no; otherwise it is the back arrow,
    // which the share buttons' own rules hold back while a photo is saved
    // or the scene is leaving.
    for (PopUpLayer* dialog : {m_pBackDialog, m_pHomeDialog, m_pResetDialog}) {
        if (dialog && dialog->isVisible()) {
            dialog->setVisible(false);
            return true;
        }
    }
    if (!m_bPhotoSaving && !m_bLeaving) backToDressing();
    return true;
}

void Dress::takePhoto() {
    m_bPhotoSaving = true;
    m_bPhotoTaken = true;
    m_bPhotoGuard = true;
    if (!m_pCaptureCanvas) {
        m_pCaptureCanvas = dress::createPhotoCanvas();
        ENG_SAFE_RETAIN(m_pCaptureCanvas);
    }
    Image* picture = dress::capturePicture(m_pCaptureCanvas, {m_pBgLayer, m_pContentLayer});
    if (!picture) {
        // No canvas could be made: nothing to save, and the player may retry.
        log("Dress: no picture to save");
        onPhotoSaved(false);
        return;
    }
    // The result is known when the save returns.
    const bool inAlbum = m_photoAlbum.save(picture, dress::kAlbumFolder).inAlbum;
    picture->release();
    onPhotoSaved(inAlbum);
}

void Dress::onPhotoSaved(bool ok) {
    QZSystemFunction system;
    system.popAlertDialog((ok ? dress::savedText(system.photoPlace()) : dress::notSavedText()).c_str());
    m_bPhotoSaving = false;
    scheduleOnce([this](float) { m_bPhotoGuard = false; }, kPhotoGuardSeconds, kPhotoGuardKey);
}
