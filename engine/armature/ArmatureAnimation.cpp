// Plays one armature animation at a time: frame stepping, keyframe sampling, loop and stop.
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/data/ArmaturePose.h"
#include "engine/core/Log.h"

namespace eng {

// Turns elapsed time into a fractional frame of one animation and writes the sampled pose into the
// armature's bones. play and playWithIndex look up the data and pass it to start, while seek moves
// within the current animation. All of these, like update, set m_frame and then call apply, which
// samples the tracks and has the armature recompute its transforms. Callbacks come after that, so
// they see the finished pose. The armature owns this object and is known here by a plain pointer.
ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    return createAutoreleased<ArmatureAnimation>(armature);
}

bool ArmatureAnimation::init(Armature* armature) {
    // Later methods use the armature's data without checking it, so an armature without data is
    // refused here.
    if (!armature || !armature->getArmatureData()) return false;
    m_pArmature = armature;
    return true;
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const AnimationData* anim = m_pArmature->getArmatureData()->findAnimation(name);
    // An unknown name leaves the current animation running as it was.
    if (!anim) {
        log("armature %s: no animation %s", m_pArmature->getArmatureName().c_str(), name.c_str());
        return;
    }
    start(anim, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const auto& anims = m_pArmature->getArmatureData()->animations;
    if (index < 0 || index >= static_cast<int>(anims.size())) {
        log("armature %s: no animation %d", m_pArmature->getArmatureName().c_str(), index);
        return;
    }
    start(&anims[index], loop);
}

void ArmatureAnimation::start(const AnimationData* anim, int loop) {
    m_pCurrent = anim;
    // Negative takes the setting from the data, 0 plays once, and any positive value repeats
    // without end; it is not a count.
    m_loop = loop < 0 ? anim->loop : loop > 0;
    m_frame = 0.0;
    m_playing = true;
    m_paused = false;
    m_complete = false;
    const size_t bones = m_pArmature->getBones().size();
    // One entry per bone, null where the animation has no track. Tracks with an index out of range
    // are dropped, and of two for the same bone the later one wins.
    m_tracks.assign(bones, nullptr);
    for (const TrackData& t : anim->tracks)
        if (t.boneIndex >= 0 && static_cast<size_t>(t.boneIndex) < bones) m_tracks[t.boneIndex] = &t;
    // -1 means no key applied yet, so even key 0 switches the display on the first apply.
    m_displayKeys.assign(bones, -1);
    apply();
    emit(MovementEventType::START);
}

void ArmatureAnimation::seek(int frame, bool paused) {
    if (!m_pCurrent) {
        log("armature %s: go to frame %d without an animation", m_pArmature->getArmatureName().c_str(), frame);
        return;
    }
    // The end itself is allowed: with 30 frames, 45 becomes 30 and -5 becomes 0.
    m_frame = std::clamp(frame, 0, m_pCurrent->frames);
    m_playing = true;
    m_paused = paused;
    m_complete = false;
    // Re-evaluate display switches from the new position on.
    m_displayKeys.assign(m_pArmature->getBones().size(), -1);
    apply();
}

void ArmatureAnimation::gotoAndPause(int frame) { seek(frame, true); }
void ArmatureAnimation::gotoAndPlay(int frame) { seek(frame, false); }
void ArmatureAnimation::pause() { m_paused = true; }
void ArmatureAnimation::resume() { m_paused = false; }
// Unlike a pause, this is not undone by resume; only start and seek set m_playing again.
void ArmatureAnimation::stop() { m_playing = false; }

std::string ArmatureAnimation::getCurrentMovementID() const { return m_pCurrent ? m_pCurrent->name : std::string(); }

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(m_pArmature->getArmatureData()->animations.size());
}

bool ArmatureAnimation::hasMovement(const std::string& name) const {
    return m_pArmature->getArmatureData()->findAnimation(name) != nullptr;
}

void ArmatureAnimation::update(float dt) {
    if (!m_pCurrent || !m_playing || m_paused) return;
    const double frames = m_pCurrent->frames;
    // Half a second at 24 frames per second and speed 1 advances 12 frames.
    m_frame += static_cast<double>(dt) * m_pCurrent->fps * m_speedScale;
    bool looped = false, completed = false;
    if (m_frame >= frames) {
        // An animation of zero frames completes at once even when looping, since fmod by zero
        // gives no number.
        if (m_loop && frames > 0) {
            // The overshoot is kept: 31.5 of 30 frames goes on at 1.5. A step across several
            // rounds still reports one loop.
            m_frame = std::fmod(m_frame, frames);
            // Makes the display keys apply again in the new round, even when the key index is the
            // same as before.
            m_displayKeys.assign(m_displayKeys.size(), -1);
            looped = true;
        } else {
            m_frame = frames;  // the last frame stays
            m_playing = false;
            m_complete = true;
            completed = true;
        }
    } else if (m_frame < 0) {
        m_frame = 0;  // a negative speed scale stops at the start
    }
    apply();
    // At most one of the two events is sent, as the flags are set in opposite branches.
    if (looped) emit(MovementEventType::LOOP_COMPLETE);
    if (completed) emit(MovementEventType::COMPLETE);
}

void ArmatureAnimation::apply() {
    const std::vector<Bone*>& bones = m_pArmature->getBones();
    const float frame = static_cast<float>(m_frame);
    for (size_t i = 0; i < bones.size(); ++i) {
        const TrackData* track = m_tracks[i];
        if (!track) {
            // Clears whatever an earlier animation left on a bone that this one does not move.
            bones[i]->m_offset = BoneOffset();
            continue;
        }
        bones[i]->m_offset = sampleTrack(*track, frame);
        const int key = displayKeyAt(*track, frame);
        // Switching only when the key changes lets a display set by hand stay until the next key.
        // A negative key switches nothing.
        if (key >= 0 && key != m_displayKeys[i]) {
            m_displayKeys[i] = key;
            bones[i]->changeDisplayWithIndex(track->keys[key].display, false);
        }
    }
    // Once, after all offsets are written, because a bone's transform depends on its parent's.
    m_pArmature->updateBoneTransforms();
}

void ArmatureAnimation::emit(MovementEventType type) {
    // m_pCurrent is set here: start assigns it, and update returns early without it.
    if (m_callback) m_callback(m_pArmature, type, m_pCurrent->name);
}

}  // namespace eng
