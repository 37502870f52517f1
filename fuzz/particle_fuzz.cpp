// Fuzzes the particle-file loader: any bytes must give a clean true/false,
// and a config that loads must simulate without faults.
#include <cstddef>
#include <cstdint>

#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ParticleConfig config;
    if (!eng::ParticleConfig::fromData(reinterpret_cast<const char*>(data), size, "fuzz", config)) return 0;
    eng::ParticleEmitter emitter;
    emitter.setConfig(config);
    // Half a second of frames, plus one long step as after a pause.
    for (int i = 0; i < 30; ++i) emitter.update(1.f / 60.f, eng::Vec2(float(i), 0.f));
    emitter.update(5.f);
    (void)emitter.stateHash();
    return 0;
}
