// The silent backend.
#include "engine/audio/NullAudioBackend.h"

namespace eng {

// Keeps just enough state for the queries to answer plausibly: the music flags and the ids of
// looping effects.
bool NullAudioBackend::playMusic(const std::string&, bool) {
    m_musicOn = true;
    m_musicPaused = false;
    return true;
}

bool NullAudioBackend::playEffect(unsigned id, const std::string&, bool loop, float, float, float) {
    if (loop) m_looping.insert(id);
    return true;
}

}  // namespace eng
