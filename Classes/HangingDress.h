// HangingDress: one of the little dresses on the dress-up scene's clothes
// rail. It hangs from its hook (the top middle of its picture) and, tapped,
// swings a little on it with a soft rustle, then comes to rest.
#pragma once
#include <string>

#include "engine/scene/Sprite.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class AudioUtil;

class HangingDress : public eng::Sprite {
public:
    // The dress of one of the rail's colours, its rustle played through
    // audio; null when its picture is missing.
    static HangingDress* create(const std::string& picture, AudioUtil& audio);

    bool initDress(const std::string& picture, AudioUtil& audio);
    // Swings once on its hook: out, back past rest, and still again.
    void swing();
    bool isSwinging() const;

    static const char* const kSwingSound;

protected:
    HangingDress() = default;
    bool touchBegan(eng::Touch* touch, eng::Event* event);
    void touchMoved(eng::Touch*, eng::Event*) {}
    void touchEnded(eng::Touch* touch, eng::Event* event);

    AudioUtil* m_pAudio = nullptr;  // weak: the Game's, which outlives its scenes
};
