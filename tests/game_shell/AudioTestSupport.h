// A fixture for the audio service: the game fixture's recording audio
// backend and fresh key-value store in the test's own writable directory,
// with the recorded calls counted by kind.
#pragma once
#include "GameFixture.h"

class AudioFixture : public testsupport::GameFixture {
protected:
    size_t count(eng::RecordingAudioBackend::CallKind kind) const { return m_audio->callsOf(kind).size(); }
};
