// What the spa tools do to the model, and the spa scene's own buttons: brush
// tools paint a picture onto a bone's canvas, erase tools wipe the bone's
// canvases, the shampoo grows froth balls and the rinse washes them away, the
// hair dryer swings the hair and dries the drops, the powder sends a star
// along a curve. Part of the Spa layer (declared in Spa.h).
#include <map>

#include "MakeUp.h"
#include "Spa.h"
#include "SpaPageControl.h"
#include "SpaTool.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "base/scribble/ScribbleArmatureNode.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/AdapterScreen.h"
#include "shell/AudioUtil.h"
#include "engine/ui/Button.h"

using namespace eng;
using eng::ui::TouchEventType;

namespace {
const char* const kSolidBrush = "solid_brush.png";
// The eye drops wipe with a stamp as wide as an eye: a drop landing on the
// pupil runs over the eye white and clears every vein it reaches.
const char* const kEyeDropBrush = "content/spa/eye_drop_brush.png";
// The cleansing milk lays its lather with a wide stamp whose rim fades
// slowly, so the foam has soft edges instead of a cut-out stripe.
const char* const kLatherBrush = "content/spa/lather_brush.png";
const float kFrothTime = 0.3f;
const float kDropsFade = 0.3f;
// Where a particle effect waits while no tool uses it: off screen.
const Vec2 kParked(-100.f, -100.f);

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
    if (data == "cleansingmilk") return kLatherBrush;
    return nullptr;
}

// Puts the tool's stamp on the canvas with the brush type; a tool without a
// stamp of its own, or whose stamp picture is missing, uses the round brush.
void useStamp(ScribbleArmatureNode* canvas, const std::string& data, Scribble::BrushType type) {
    const char* stamp = stampFor(data);
    if (!stamp || !canvas->useBrush(stamp, type)) canvas->useBrush(kSolidBrush, type);
}
}  // namespace

bool Spa::nextStep() {
    if (m_pPageControl && m_pPageControl->getCurPageIndex() + 1 < m_pPageControl->getPageCount()) {
        m_pPageControl->scrollToPage(m_pPageControl->getCurPageIndex() + 1);
    } else {
        // The last page done: sparkles and a cheer, then makeup.
        celebrateAndLeaveTo(MakeUp::createScene());
    }
    return true;
}

void Spa::spaToolDown(SpaTool* tool, const Vec2& point) {
    if (!tool) return;
    const std::string& bone = tool->getBoneName();
    const std::string& type = tool->getType();
    const std::string& data = tool->getData();
    Armature* model = getArmature();

    if (type == "brush") {
        if (ScribbleArmatureNode* canvas = m_brushCanvases.at(bone)) {
            useStamp(canvas, data, Scribble::Paint);
            m_activeCanvases.pushBack(canvas);
        } else if (Bone* target = model ? model->getBone(bone) : nullptr) {
            const std::string picture = "content/spa/" + bone + "_brush.png";
            if (ScribbleArmatureNode* erase = m_eraseCanvases.at(bone)) {
                // Painted over the pre-filled picture on the same canvas.
                erase->useTarget(picture);
                useStamp(erase, data, Scribble::Paint);
                m_activeCanvases.pushBack(erase);
            } else if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(picture)) {
                ScribbleArmatureNode* canvas = ScribbleArmatureNode::create(texture->getContentSize());
                if (canvas) {
                    canvas->useTarget(picture);
                    useStamp(canvas, data, Scribble::Paint);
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
    } else if (type == "erase") {
        if (ScribbleArmatureNode* erase = m_eraseCanvases.at(bone)) {
            useStamp(erase, data, Scribble::Erase);
            m_activeCanvases.pushBack(erase);
        }
        if (ScribbleArmatureNode* brush = m_brushCanvases.at(bone)) {
            useStamp(brush, data, Scribble::Erase);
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
    const std::string& type = tool->getType();
    const std::string& data = tool->getData();
    if (type == "brush" || type == "erase") {
        for (ScribbleArmatureNode* canvas : m_activeCanvases) canvas->armaturePaint(from, to);
    } else if (type == "shampoo") {
        if (Sprite* ball = getShampooBall(to, false)) changeShampooBall(ball, true);
    } else if (type == "shampoo_erase") {
        if (Sprite* ball = getShampooBall(to, true)) changeShampooBall(ball, false);
    }
    // The spray follows the start of each movement, one event behind the tool.
    if (data == "water") {
        if (m_pShower) m_pShower->setPosition(from);
    } else if (data == "hairdryer") {
        if (m_pDryer) m_pDryer->setPosition(from);
    }
}

void Spa::spaToolUp(SpaTool* tool, const Vec2& point) {
    AudioUtil::getInstance()->stopAllEffect();
    m_activeCanvases.clear();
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

    if (type == "hairdryer") {
        if (Armature* model = getArmature()) model->getAnimation()->gotoAndPause(0);
        if (m_pWaterDrops) {
            m_pWaterDrops->runAction(Sequence::create(FadeOut::create(kDropsFade), Hide::create()));
        }
    }

    if (m_useSoundId != 0) {
        AudioUtil::getInstance()->stopEffectBySoundId(m_useSoundId);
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

void Spa::playPickSound(const std::string& data) {
    auto it = soundTable().find(data);
    if (it != soundTable().end()) AudioUtil::getInstance()->playEffect(it->second.pick);
}

unsigned Spa::playUseSound(const std::string& data) {
    auto it = soundTable().find(data);
    if (it == soundTable().end() || !it->second.use) return 0;
    if (data == "eye") {
        // Played once; nothing to stop at release.
        AudioUtil::getInstance()->playEffect(it->second.use);
        return 0;
    }
    return AudioUtil::getInstance()->playEffect(it->second.use, true);
}
