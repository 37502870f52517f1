// A fixture for the audio service: the engine's audio on a recording
// backend and a fresh key-value store in the test's own writable directory.
#pragma once
#include <memory>

#include "EngineFixture.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "shell/AudioUtil.h"
#include "storage/UserDefault.h"

class AudioFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        testsupport::EngineFixture::SetUp();
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        m_audio = backend.get();
        eng::AudioEngine::getInstance()->setBackend(std::move(backend));
        restartApp();
    }
    void TearDown() override {
        AudioUtil::resetInstanceForTests();
        eng::UserDefault::destroyInstance();
        eng::AudioEngine::getInstance()->setBackend(nullptr);
        testsupport::EngineFixture::TearDown();
    }
    // What a new process on the same store would start with.
    void restartApp() {
        AudioUtil::resetInstanceForTests();
        eng::UserDefault::destroyInstance();
    }
    size_t count(eng::RecordingAudioBackend::CallKind kind) const { return m_audio->callsOf(kind).size(); }

    eng::RecordingAudioBackend* m_audio = nullptr;
};
