// Sprite-sheet animation: frames shown in turn with a fixed delay.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

// Builds frame lists and plays them on a sprite by turning progress into a frame index. Animation
// holds frames, delay and loop count but no playback state, so an Animate and its clones share one
// and each retains it. Starting forgets the last index, and update() then touches the sprite only
// when the index changes.
Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned int loops) {
    return createAutoreleasedWith<Animation>([&](Animation& a) {
        for (SpriteFrame* f : frames) {
            if (f) a.m_frames.pushBack(f);
            else log("Animation: skipping a null frame");
        }
        a.m_delay = delayPerUnit > 0.f ? delayPerUnit : 0.f;
        a.m_loops = loops > 0 ? loops : 1;
        return true;
    });
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return nullptr;
    }
    return createAutoreleasedWith<Animate>([&](Animate& a) {
        animation->retain();
        a.m_pAnimation = animation;
        // 4 frames at 0.1 s with 2 loops last 0.8 s.
        return a.initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    });
}

Animate::~Animate() { ENG_SAFE_RELEASE(m_pAnimation); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no index, so a restart sets its first frame even if that index was the last one
    // shown.
    m_lastFrame = -1;
    if (!dynamic_cast<Sprite*>(target)) log("Animate: the target is not a sprite; nothing will change");
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_pTarget);
    const auto& frames = m_pAnimation->getFrames();
    if (!sprite || frames.empty()) return;
    const size_t n = frames.size();
    const unsigned int loops = m_pAnimation->getLoops();
    size_t index;
    if (t >= 1.f) {
        index = n - 1;  // the sprite keeps the last frame
    } else {
        // Small slack so that a frame boundary reached by summed float steps
        // switches on that frame, not one later.
        double units = static_cast<double>(t) * static_cast<double>(n) * loops + 1e-4;
        // The modulo folds the loops together: 4 frames, 2 loops and t = 0.625 give 5.0001 units,
        // hence frame 1 of the second pass.
        index = static_cast<size_t>(std::floor(units)) % n;
    }
    if (static_cast<int>(index) == m_lastFrame) return;
    m_lastFrame = static_cast<int>(index);
    sprite->setSpriteFrame(frames.at(index));
}

Animate* Animate::clone() const { return create(m_pAnimation); }

}  // namespace eng
