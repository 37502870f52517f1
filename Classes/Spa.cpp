// Spa: the first play scene — model armature, erasable canvases, the tool shelf
// and the froth — and what each tool does to the model: brush tools paint a
// picture onto a bone's canvas, erase tools wipe the bone's canvases, the
// shampoo grows froth balls and the rinse washes them away, the hair dryer
// swings the hair and dries the drops, the powder sends a star along a curve.
#include "Spa.h"

#include "GirlReactions.h"

#include <cmath>
#include <cstdio>

#include "SpaPageControl.h"
#include "SpaTool.h"
#include "SpaToolKit.h"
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
#include "shell/Game.h"
#include "shell/GameController.h"
#include "engine/ui/LayoutReader.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
const char* const kLayout = "studio/ui/spa.json";
const char* const kBackground = "content/bg/bg_spa.jpg";
const char* const kMusic = "Sound/BG/new-happy-friends.mp3";
const char* const kToolTable = "content/spa/ToolConfig.plist";
const char* const kFroth = "content/spa/froth.png";
// Passed to SpaPageControl as the height of the tool shelf.
const float kShelfHeight = 170.f;
const int kShelfZ = 101;  // above the layout (100), below the dialogs (200)
const int kAdsTypeOnEnter = 2720;

// The arc of froth balls over the model's head, lower left to lower right.
const Vec2 kFrothPositions[11] = {
    Vec2(86, 442),  Vec2(98, 581),  Vec2(115, 693), Vec2(151, 789), Vec2(220, 843), Vec2(341, 870),
    Vec2(425, 858), Vec2(497, 780), Vec2(535, 675), Vec2(564, 551), Vec2(548, 409),
};
const float kFrothTime = 0.3f;
const char* const kEyeDrop = "content/spa/eye_drop.png";
const char* const kEyeDropKey = "spa_eye_drops";
const char* const kEyeDropAim = "content/spa/eye_drop_aim.png";
const float kDropsFade = 0.3f;
// Where a particle effect waits while no tool uses it: off screen.
const Vec2 kParked(-100.f, -100.f);
}  // namespace

Spa* Spa::create(Game& game) { return createAutoreleasedWith<Spa>(&Spa::initFor, game); }

Scene* Spa::createScene(Game& game) {
    // Its pictures decode on worker threads while it is built; each uploads
    // when it is first needed or when a frame finds it ready.
    TextureCache::DeferredLoads deferredPictures;
    Spa* layer = Spa::create(game);
    if (!layer) {
        log("Spa: the spa scene could not be built");
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

Spa::~Spa() {
    // m_exportFile stays empty when the registration failed, and then there is nothing to give
    // back.
    if (!m_exportFile.empty()) ArmatureDataManager::getInstance()->removeArmatureFileInfo(m_exportFile);
}

const std::vector<std::string>& Spa::eraseBones() {
    static const std::vector<std::string> bones = {"hubble_bubble", "mask_2", "mask_1", "retina",
                                                   "needle_1",      "needle_2", "clamp"};
    return bones;
}

std::string Spa::exportFilePath(int modelId) {
    char path[96];
    // The id appears twice, as folder and as file name: model 3 gives
    // studio/animation/spa/model_3/ZEVA204_SPA_3.ExportJson. Even two 11-character numbers need
    // only 74 bytes with the terminator, so the path is never cut short.
    std::snprintf(path, sizeof path, "studio/animation/spa/model_%d/ZEVA204_SPA_%d.ExportJson", modelId, modelId);
    return path;
}

std::string Spa::armatureName(int modelId) {
    char name[32];
    // This has to match the armature's name inside the export file, because initModel creates the
    // model by it. The longest possible id needs 24 bytes.
    std::snprintf(name, sizeof name, "ZEVA204_SPA_%d", modelId);
    return name;
}

// Null when there is no model, as after a failed initModel, so callers have to check the result.
Armature* Spa::getArmature() const { return dynamic_cast<Armature*>(m_pModel); }

bool Spa::init() {
    if (!BaseGameLayer::init()) return false;
    setName("Spa");
    setBackground(kBackground);

    const std::string file = exportFilePath(game().controller().getModelID());
    // Only a registration that succeeded is given back when the layer goes.
    if (ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) m_exportFile = file;

    initScribbles();
    initModel();
    initToolPage();
    initShampoo();
    return true;
}

void Spa::initWidget() {
    // A layout that fails to load is only logged and leaves m_pRootWidget null.
    m_pRootWidget = ui::LayoutReader::getInstance()->createWidgetFromJsonFile(kLayout);
    if (!m_pRootWidget) log("Spa: no layout %s", kLayout);
}

void Spa::initScribbles() {
    m_eraseBones = eraseBones();
}

void Spa::initModel() {
    const std::string name = armatureName(game().controller().getModelID());
    Armature* model = Armature::create(name);
    if (!model) {
        log("Spa: no model armature %s", name.c_str());
        return;
    }
    m_pModel = model;
    model->setAnchorPoint(Vec2(0.5f, 0.5f));
    _G_SetPositon(model, 320, 480, kBorderDesign, kBorderDesign);
    addToContentLayer(model, 0, 0);
    initGirl();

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
            // A tap on a resting tool: it hops with its pick sound.
            tool->m_toolTapCall = [this](SpaTool* t) { playPickSound(t->getData()); };
            m_pPageControl->addTool(tool, static_cast<int>(page));
        }
    }
}

void Spa::initShampoo() {
    for (const Vec2& position : kFrothPositions) {
        Sprite* ball = Sprite::create(kFroth);
        _G_SetPositon(ball, position.x, position.y, kBorderDesign, kBorderDesign);
        // All eleven balls exist from the start and are merely hidden, so shampooing toggles
        // visibility instead of creating sprites.
        ball->setVisible(false);
        addToUILayer(ball, 1, 0);
        // Kept in the order of kFrothPositions, from lower left to lower right; a search through
        // the list for the first match follows the same order.
        m_frothBalls.pushBack(ball);
    }
}

void Spa::onEnter() {
    BaseGameLayer::onEnter();
    game().audio().playBackGroundMusic(kMusic);
    Advertising::showAds(kAdsTypeOnEnter);
}

void Spa::reset() { leaveTo(SceneFlow::sceneAgain(game(), sceneId())); }

void Spa::yesToBack() { leaveTo(SceneFlow::sceneAfter(game(), SceneId::kSpa, FlowStep::kBack), /*markLeaving=*/false); }

// --- what the tools do ---
bool Spa::nextStep() {
    if (m_pPageControl && m_pPageControl->getCurPageIndex() + 1 < m_pPageControl->getPageCount()) {
        m_pPageControl->scrollToPage(m_pPageControl->getCurPageIndex() + 1);
    } else {
        // The last page done: sparkles and a cheer, then makeup.
        celebrateAndLeaveTo(SceneFlow::sceneAfter(game(), SceneId::kSpa, FlowStep::kNext));
    }
    return true;
}

void Spa::spaToolDown(SpaTool* tool, const Vec2& point) {
    if (!tool) return;
    markTried(tool);
    const std::string& bone = tool->getBoneName();
    const std::string& type = tool->getType();
    const std::string& data = tool->getData();
    Armature* model = getArmature();
    // She watches the tool while it is held.
    if (m_pGirl) m_pGirl->lookAt(point);

    if (type == "brush") {
        if (ScribbleArmatureNode* canvas = m_brushCanvases.at(bone)) {
            spa_tools::useStamp(canvas, data, Scribble::Paint);
            m_activeCanvases.pushBack(canvas);
        } else if (Bone* target = model ? model->getBone(bone) : nullptr) {
            const std::string picture = "content/spa/" + bone + "_brush.png";
            if (ScribbleArmatureNode* erase = m_eraseCanvases.at(bone)) {
                // Painted over the pre-filled picture on the same canvas.
                erase->useTarget(picture);
                spa_tools::useStamp(erase, data, Scribble::Paint);
                m_activeCanvases.pushBack(erase);
            } else if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(picture)) {
                ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(texture->getContentSize());
                if (canvas) {
                    canvas->useTarget(picture);
                    spa_tools::useStamp(canvas, data, Scribble::Paint);
                    canvas->disable();
                    canvas->setArmaturePosition(model->getPosition());
                    target->addDisplay(canvas, 0);
                    target->changeDisplayWithIndex(0, true);
                    m_brushCanvases.insert(bone, canvas);
                    m_activeCanvases.pushBack(canvas);
                }
            } else {
                log("not found img:%s", picture.c_str());
            }
        }
    } else if (type == "erase" && data == "eye") {
        // The dropper does not wipe where it is held: its drops fall from
        // the tip, one at once and then one every so often, and clean where
        // they land.
        // A soft mark under the tip shows where they will land.
        m_eyeDropTip = point;
        m_eyeDropBone = bone;
        if (!m_pEyeDropAim) {
            m_pEyeDropAim = Sprite::create(kEyeDropAim);
            if (m_pEyeDropAim) addToUILayer(m_pEyeDropAim, 1, 0);
        }
        if (m_pEyeDropAim) {
            m_pEyeDropAim->setPosition(eyeDropLanding());
            m_pEyeDropAim->setVisible(true);
        }
        releaseEyeDrop();
        schedule([this](float) { releaseEyeDrop(); }, kEyeDropInterval, kEyeDropKey);
    } else if (type == "erase") {
        if (ScribbleArmatureNode* erase = m_eraseCanvases.at(bone)) {
            spa_tools::useStamp(erase, data, Scribble::Erase);
            m_activeCanvases.pushBack(erase);
        }
        if (ScribbleArmatureNode* brush = m_brushCanvases.at(bone)) {
            spa_tools::useStamp(brush, data, Scribble::Erase);
            m_activeCanvases.pushBack(brush);
        }
    } else if (type == "hairdryer") {
        if (model) model->getAnimation()->play("hair");
    }

    if (data == "water") {
        if (!m_pShower) {
            m_pShower = ParticleSystem::create("plist/shower1.plist");
            addToUILayer(m_pShower, 0, 0);
        }
        if (m_pShower) {
            m_pShower->setVisible(true);
            m_pShower->setPosition(point);
        }
    } else if (data == "hairdryer") {
        if (!m_pDryer) {
            m_pDryer = ParticleSystem::create("plist/dryer.plist");
            addToUILayer(m_pDryer, 0, 0);
        }
        if (m_pDryer) {
            m_pDryer->setVisible(true);
            m_pDryer->setPosition(point);
        }
    }

    playPickSound(data);
    m_useSoundId = playUseSound(data);
}

void Spa::spaToolMove(SpaTool* tool, const Vec2& from, const Vec2& to) {
    if (!tool) return;
    // A tool moved while held is a treatment given.
    markStepDone();
    const std::string& type = tool->getType();
    const std::string& data = tool->getData();
    if (m_pGirl) m_pGirl->lookAt(to);
    // Water washes where its mist comes down, not at the nozzle.
    const Vec2 reach = data == "water" ? mistReach() : Vec2::ZERO;
    if (type == "brush" || type == "erase") {
        for (ScribbleArmatureNode* canvas : m_activeCanvases) canvas->armaturePaint(from + reach, to + reach);
    } else if (type == "shampoo") {
        if (Sprite* ball = getShampooBall(to, false)) changeShampooBall(ball, true);
    } else if (type == "shampoo_erase") {
        if (Sprite* ball = getShampooBall(to + reach, true)) changeShampooBall(ball, false);
    }
    if (data == "eye") {
        m_eyeDropTip = to;
        if (m_pEyeDropAim) m_pEyeDropAim->setPosition(eyeDropLanding());
    }
    // The spray follows the start of each movement, one event behind the tool.
    if (data == "water") {
        if (m_pShower) m_pShower->setPosition(from);
    } else if (data == "hairdryer") {
        if (m_pDryer) m_pDryer->setPosition(from);
    }
}

Node* Spa::hintTarget() {
    if (!m_pPageControl) return BaseGameLayer::hintTarget();
    // The next tool on the page the shelf shows.
    std::vector<Node*> tools(m_pPageControl->getTools().begin(), m_pPageControl->getTools().end());
    return firstUntried(tools, m_pPageControl);
}

void Spa::spaToolUp(SpaTool* tool, const Vec2& point) {
    game().audio().stopAllEffect();
    m_activeCanvases.clear();
    if (m_pGirl) m_pGirl->lookAhead();
    if (!tool) return;
    const std::string& type = tool->getType();
    const std::string& data = tool->getData();

    if (data == "water") {
        if (m_pShower) {
            m_pShower->setVisible(false);
            m_pShower->setPosition(kParked);
        }
        if (type == "shampoo_erase") {
            if (!m_pWaterDrops) {
                m_pWaterDrops = Sprite::create("content/spa/shuidi.png");
                addToUILayer(m_pWaterDrops, 0, 0);
                _G_SetPositon(m_pWaterDrops, 320, 480, kBorderDesign, kBorderDesign);
            }
            m_pWaterDrops->runAction(Sequence::create(Show::create(), FadeIn::create(kDropsFade)));
        }
    } else if (data == "hairdryer") {
        if (m_pDryer) {
            m_pDryer->setVisible(false);
            m_pDryer->setPosition(kParked);
        }
    } else if (data == "powder") {
        bezierAction();
    }

    // Drops already falling still land.
    if (data == "eye") {
        unschedule(kEyeDropKey);
        if (m_pEyeDropAim) m_pEyeDropAim->setVisible(false);
    }

    if (type == "hairdryer") {
        if (Armature* model = getArmature()) model->getAnimation()->gotoAndPause(0);
        if (m_pWaterDrops) {
            m_pWaterDrops->runAction(Sequence::create(FadeOut::create(kDropsFade), Hide::create()));
        }
    }

    if (m_useSoundId != 0) {
        game().audio().stopEffectBySoundId(m_useSoundId);
        m_useSoundId = 0;
    }
}

Sprite* Spa::getShampooBall(const Vec2& point, bool visible) {
    for (Sprite* ball : m_frothBalls) {
        if (ball->isVisible() == visible && ball->getBoundingBox().containsPoint(point)) return ball;
    }
    return nullptr;
}

void Spa::changeShampooBall(Sprite* ball, bool show) {
    if (!ball) return;
    if (show) {
        if (ball->isVisible()) return;
        ball->setScale(0.1f);
        ball->runAction(Sequence::create(Show::create(), ScaleTo::create(kFrothTime, 1.0f)));
    } else {
        // Only a fully grown ball shrinks: one still growing or already
        // shrinking is left alone.
        if (ball->getScale() != 1.0f) return;
        ball->setScale(0.95f);
        ball->runAction(Sequence::create(ScaleTo::create(kFrothTime, 0.1f), Hide::create()));
    }
}

void Spa::bezierAction() {
    Sprite* star = Sprite::create("star.png");
    addToContentLayer(star, 0, 0);
    _G_SetPositon(star, 467, 419, kBorderDesign, kBorderDesign);
    BezierConfig curve;
    curve.controlPoint1 = Vec2(-86, -190);
    curve.controlPoint2 = Vec2(-190, -190);
    curve.endPosition = Vec2(-270, 0);
    // Two whole turns from 0 to 720 degrees; a rotation "to" an angle would
    // take the short way round and not turn at all.
    // Then it stays a moment where it landed, grows with a bounce and fades,
    // so the reward is seen: 2.5 s in all.
    star->runAction(Sequence::create(Spawn::create(BezierBy::create(1.5f, curve), RotateBy::create(1.5f, 720.f)),
                                     ScaleTo::create(0.25f, 1.4f), ScaleTo::create(0.25f, 1.f),
                                     FadeOut::create(0.5f), RemoveSelf::create(true)));
}

void Spa::releaseEyeDrop() {
    Sprite* drop = Sprite::create(kEyeDrop);
    if (!drop) return;
    // The drop hangs from its top: it leaves the tip and lands with its top
    // where it was aimed, as the veins under it are wiped.
    drop->setAnchorPoint(Vec2(0.5f, 1.f));
    drop->setPosition(m_eyeDropTip);
    addToUILayer(drop, 1, 0);
    const Vec2 landing = eyeDropLanding();
    // Falling faster and faster (an ease with a rate below 1 eases in).
    drop->runAction(Sequence::create(EaseOut::create(MoveTo::create(kEyeDropFallTime, landing), 0.5f),
                                     CallFunc::create([this, landing] { landEyeDrop(landing); }),
                                     Spawn::create(ScaleTo::create(0.15f, 1.6f, 0.4f), FadeOut::create(0.15f)),
                                     RemoveSelf::create(true)));
}

void Spa::landEyeDrop(const Vec2& point) {
    ScribbleArmatureNode* canvas = m_eraseCanvases.at(m_eyeDropBone);
    Armature* model = getArmature();
    if (!canvas || !model) return;
    spa_tools::useStamp(canvas, "eye", Scribble::Erase);
    // The drop splashes where it lands and runs a little every way; on an
    // eye it spreads over the whole eye white, wherever on it it fell.
    const Vec2 at = point - model->getPosition();
    const float r = kEyeDropSplash;
    std::vector<Vec2> splash{at, at + Vec2(r, 0), at + Vec2(-r, 0), at + Vec2(0, r), at + Vec2(0, -r)};
    const int eye = eyeAt(point);
    if (eye >= 0) splash.push_back(eyeCentre(eye) - model->getPosition());
    canvas->paint(splash);
}

Vec2 Spa::eyeCentre(int eye) const {
    const Vec2 face = m_pModel ? m_pModel->getPosition() : Vec2::ZERO;
    return face + Vec2(eye == 0 ? -kEyeDx : kEyeDx, kEyeDy);
}

int Spa::eyeAt(const Vec2& point) const {
    for (int eye = 0; eye < 2; ++eye) {
        const Vec2 d = point - eyeCentre(eye);
        if ((d.x / kEyeRx) * (d.x / kEyeRx) + (d.y / kEyeRy) * (d.y / kEyeRy) <= 1.f) return eye;
    }
    return -1;
}

Vec2 Spa::mistReach() const {
    if (!m_pShower) return Vec2::ZERO;
    // A drop of average speed and life, leaving along the cone's axis and
    // pulled by the effect's gravity: p = v t + g t^2 / 2.
    const ParticleConfig& mist = m_pShower->getEmitter().getConfig();
    if (mist.mode != ParticleConfig::EmitterMode::Gravity) return Vec2::ZERO;
    const float a = mist.angle * 3.14159265f / 180.f;
    const float t = mist.life;
    const Vec2 v(std::cos(a) * mist.speed, std::sin(a) * mist.speed);
    return mist.sourcePosition + v * t + mist.gravity * (0.5f * t * t);
}

void Spa::playPickSound(const std::string& data) {
    if (const char* pick = spa_tools::pickSound(data)) game().audio().playEffect(pick);
}

unsigned Spa::playUseSound(const std::string& data) {
    const char* use = spa_tools::useSound(data);
    if (!use) return 0;
    if (data == "eye") {
        // Played once; nothing to stop at release.
        game().audio().playEffect(use);
        return 0;
    }
    return game().audio().playEffect(use, true);
}
