// Plays one animation of an armature at a time: advances its frame with the
// armature's per-frame update, applies the sampled keyframes to the bones,
// loops or stops on the last frame (which then stays), and can jump to a
// frame and pause there.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/armature/data/ArmatureData.h"
#include "engine/core/Ref.h"

namespace eng {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation : public Ref {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

    static ArmatureAnimation* create(Armature* armature);
    bool init(Armature* armature);

    // Starts the named animation at frame 0. durationTo is accepted for
    // compatibility and ignored (no cross-fade: the new pose applies at
    // once). loop: -1 uses the animation's own setting, 0 plays once, > 0
    // loops. An unknown name is logged and changes nothing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Jumps to a frame of the current animation (clamped to its length) and
    // pauses, or keeps playing from there. Without a current animation the
    // call is logged and does nothing.
    void gotoAndPause(int frame);
    void gotoAndPlay(int frame);
    void pause();
    void resume();
    // Stops advancing; the current pose stays.
    void stop();

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isComplete() const { return m_complete; }
    float getCurrentFrame() const { return static_cast<float>(m_frame); }
    // Name of the current animation, "" when none was played.
    std::string getCurrentMovementID() const;
    int getMovementCount() const;
    bool hasMovement(const std::string& name) const;
    void setSpeedScale(float scale) { m_speedScale = scale; }
    float getSpeedScale() const { return m_speedScale; }
    void setMovementEventCallFunc(const MovementCallback& callback) { m_callback = callback; }

    // Advances by dt seconds (the armature's per-frame update calls it).
    void update(float dt);

protected:
    ArmatureAnimation() = default;  // made only by create()

private:
    void start(const AnimationData* anim, int loop);
    void seek(int frame, bool paused);
    void apply();
    void emit(MovementEventType type);

    Armature* m_pArmature = nullptr;  // weak: the armature owns its animation
    const AnimationData* m_pCurrent = nullptr;  // inside the armature's shared data
    double m_frame = 0.0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_complete = false;
    float m_speedScale = 1.f;
    std::vector<const TrackData*> m_tracks;  // per bone: its track in the current animation, or null
    std::vector<int> m_displayKeys;  // per bone: last display keyframe applied
    MovementCallback m_callback;
};

}  // namespace eng
