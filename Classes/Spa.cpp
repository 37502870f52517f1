// Spa: the first play scene — model armature, erasable canvases, the tool shelf and the froth.
#include "Spa.h"

#include <cstdio>

#include "Choose.h"
#include "SpaPageControl.h"
#include "SpaTool.h"
#include "SpaToolTable.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/plist/PlistReader.h"
#include "engine/plist/PointText.h"
#include "engine/canvas/RenderTexture.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "shell/Advertising.h"
#include "shell/AudioUtil.h"
#include "shell/GameController.h"
#include "engine/ui/LayoutReader.h"

using namespace eng;

namespace {
const char* const kLayout = "studio/ui/spa.json";
const char* const kBackground = "content/bg/bg_spa.jpg";
const char* const kMusic = "Sound/BG/new-happy-friends.mp3";
const char* const kToolTable = "content/spa/ToolConfig.plist";
const char* const kFroth = "content/spa/froth.png";
const float kShelfHeight = 170.f;
const int kShelfZ = 101;  // above the layout (100), below the dialogs (200)
const int kAdsTypeOnEnter = 2720;

// The arc of froth balls over the model's head, lower left to lower right.
const Vec2 kFrothPositions[11] = {
    Vec2(86, 442),  Vec2(98, 581),  Vec2(115, 693), Vec2(151, 789), Vec2(220, 843), Vec2(341, 870),
    Vec2(425, 858), Vec2(497, 780), Vec2(535, 675), Vec2(564, 551), Vec2(548, 409),
};
}  // namespace

Spa* Spa::create() { return createAutoreleased<Spa>(); }

Scene* Spa::createScene() {
    // Its pictures decode on worker threads while it is built; each uploads
    // when it is first needed or when a frame finds it ready.
    TextureCache::DeferredLoads deferredPictures;
    Spa* layer = Spa::create();
    if (!layer) {
        log("Spa: the spa scene could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

Spa::~Spa() {
    if (!m_exportFile.empty()) ArmatureDataManager::getInstance()->removeArmatureFileInfo(m_exportFile);
}

std::string Spa::exportFilePath(int modelId) {
    char path[96];
    std::snprintf(path, sizeof path, "studio/animation/spa/model_%d/ZEVA204_SPA_%d.ExportJson", modelId, modelId);
    return path;
}

std::string Spa::armatureName(int modelId) {
    char name[32];
    std::snprintf(name, sizeof name, "ZEVA204_SPA_%d", modelId);
    return name;
}

Armature* Spa::getArmature() const { return dynamic_cast<Armature*>(m_pModel); }

bool Spa::init() {
    if (!BaseGameLayer::init()) return false;
    setName("Spa");
    setBackground(kBackground);

    const std::string file = exportFilePath(SingleTon<GameController>::getInstance()->getModelID());
    // Only a registration that succeeded is given back when the layer goes.
    if (ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) m_exportFile = file;

    initScribbles();
    initModel();
    initToolPage();
    initShampoo();
    return true;
}

void Spa::initWidget() {
    m_pRootWidget = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(kLayout);
    if (!m_pRootWidget) log("Spa: no layout %s", kLayout);
}

void Spa::initScribbles() {
    m_eraseBones = {"hubble_bubble", "mask_2", "mask_1", "retina", "needle_1", "needle_2", "clamp"};
}

void Spa::initModel() {
    const std::string name = armatureName(SingleTon<GameController>::getInstance()->getModelID());
    Armature* model = Armature::create(name);
    if (!model) {
        log("Spa: no model armature %s", name.c_str());
        return;
    }
    m_pModel = model;
    model->setAnchorPoint(Vec2(0.5f, 0.5f));
    _G_SetPositon(model, 320, 480, kBorderDesign, kBorderDesign);
    addToContentLayer(model, 0, 0);

    TextureCache* cache = Director::getInstance()->getTextureCache();
    for (const std::string& boneName : m_eraseBones) {
        Bone* bone = model->getBone(boneName);
        if (!bone) continue;
        const std::string picture = "content/spa/" + boneName + "_erase.png";
        Texture2D* texture = cache->addImage(picture);
        if (!texture) {
            log("not found img:%s", picture.c_str());
            continue;
        }
        ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(texture->getContentSize());
        if (!canvas) continue;
        // The whole picture fills the canvas, drawn in on the GPU when the
        // canvas is first shown or wiped (its picture may still be decoding
        // until then); it stays the target that wipes reveal.
        canvas->useTarget(picture);
        canvas->getCanvas()->fillWithPictureWhenUsed(texture);
        canvas->disable();
        canvas->useBrush("solid_brush.png", Scribble::Paint);
        canvas->setArmaturePosition(model->getPosition());
        bone->addDisplay(canvas, 0);
        bone->changeDisplayWithIndex(0, true);
        m_eraseCanvases.insert(boneName, canvas);
    }
}

void Spa::placeToolShelf() {
    if (!m_pPageControl) return;
    Director* director = Director::getInstance();
    m_pPageControl->setWidth(director->getVisibleSize().width);
    // 200 units above the bottom of the screen whatever its height, and
    // clear of a system bar there.
    const float bottom = director->getVisibleSafeInsets().bottom;
    _G_SetPositon(m_pPageControl, 320, 200 + bottom, kBorderDesign, kBorderAbsolute);
}

void Spa::onScreenChanged() { placeToolShelf(); }

void Spa::initToolPage() {
    m_pPageControl = SpaPageControl::create(kShelfHeight);
    if (!m_pPageControl) return;
    m_pPageControl->setIndicate("content/page_default.png", "content/page_active.png");
    addToUILayer(m_pPageControl, kShelfZ, 0);
    placeToolShelf();

    PlistValue table;
    SpaToolPages pages;
    if (!readPlistFile(kToolTable, table) || !readSpaToolTable(table, pages)) {
        log("Spa: no tool table %s", kToolTable);
        return;
    }
    for (size_t page = 0; page < pages.size(); ++page) {
        for (const SpaToolEntry& entry : pages[page]) {
            SpaTool* tool = SpaTool::create(entry.defaultImg, entry.selectImg, entry.useImg);
            if (!tool) continue;
            tool->setBoneName(entry.name);
            tool->setType(entry.type);
            tool->setData(entry.data);
            tool->setDragPoint(entry.dragPoint);
            tool->setResponsePoint(entry.responsePoint);
            tool->m_toolDownCall = [this](SpaTool* t, const Vec2& p) { spaToolDown(t, p); };
            tool->m_toolMoveCall = [this](SpaTool* t, const Vec2& a, const Vec2& b) { spaToolMove(t, a, b); };
            tool->m_toolUpCall = [this](SpaTool* t, const Vec2& p) { spaToolUp(t, p); };
            m_pPageControl->addTool(tool, static_cast<int>(page));
        }
    }
}

void Spa::initShampoo() {
    for (const Vec2& position : kFrothPositions) {
        Sprite* ball = Sprite::create(kFroth);
        _G_SetPositon(ball, position.x, position.y, kBorderDesign, kBorderDesign);
        ball->setVisible(false);
        addToUILayer(ball, 1, 0);
        m_frothBalls.pushBack(ball);
    }
}

void Spa::onEnter() {
    BaseGameLayer::onEnter();
    AudioUtil::getInstance()->playBackGroundMusic(kMusic);
    Advertising::showAds(kAdsTypeOnEnter);
}

void Spa::reset() { leaveTo(Spa::createScene()); }

void Spa::yesToBack() { leaveTo(Choose::createScene(), /*markLeaving=*/false); }
