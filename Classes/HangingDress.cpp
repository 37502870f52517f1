// HangingDress: a rail dress of the dress-up scene that swings on its hook when tapped.
#include "HangingDress.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "shell/AudioUtil.h"
#include "ui/SwallowingTouch.h"

using namespace eng;

namespace {
// The swing's tag among the dress's actions.
const int kSwingTag = 61;
// Degrees and seconds of each leg of the swing; it dies away as a pendulum does.
const float kSwing[][2] = {{9.f, 0.18f}, {-6.f, 0.3f}, {3.f, 0.24f}, {0.f, 0.2f}};
}  // namespace

const char* const HangingDress::kSwingSound = "Sound/Game/Dressup/select_filtericon2.mp3";

HangingDress* HangingDress::create(const std::string& picture, AudioUtil& audio) {
    return createAutoreleasedWith<HangingDress>(&HangingDress::initDress, picture, audio);
}

bool HangingDress::initDress(const std::string& picture, AudioUtil& audio) {
    if (!initWithFile(picture)) return false;
    m_pAudio = &audio;
    setAnchorPoint(Vec2(0.5f, 1.f));  // the hook
    listenSwallowingTouches(this, this, &HangingDress::touchBegan, &HangingDress::touchMoved,
                            &HangingDress::touchEnded);
    return true;
}

bool HangingDress::touchBegan(Touch* touch, Event*) {
    if (!isVisible()) return false;
    for (Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void HangingDress::touchEnded(Touch*, Event*) {
    swing();
    m_pAudio->playEffect(kSwingSound);
}

void HangingDress::swing() {
    stopActionByTag(kSwingTag);
    std::vector<FiniteTimeAction*> legs;
    for (const auto& leg : kSwing) legs.push_back(EaseOut::create(RotateTo::create(leg[1], leg[0]), 2.f));
    Action* action = Sequence::create(legs);
    action->setTag(kSwingTag);
    runAction(action);
}

bool HangingDress::isSwinging() const { return getActionByTag(kSwingTag) != nullptr; }
