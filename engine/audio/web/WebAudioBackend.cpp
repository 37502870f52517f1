// The Web Audio backend: C++ side of the calls, and the page's sound
// player written as emscripten JavaScript functions.
#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {
namespace web {

namespace {

// The player: one AudioContext, decoded buffers by name, the music source
// and the playing effects by id. Everything that needs a decoded buffer
// waits on its decode promise, so a play asked for early still happens.
EM_JS(void, audioInit, (), {
    if (Module.salonAudio) return;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    var a = { ctx: Ctx ? new Ctx() : null, buffers: {}, music: null, musicName: "", musicLoop: false,
              musicWanted: false, musicPaused: false, effects: {} };
    Module.salonAudio = a;
    if (!a.ctx) { console.log('web: no Web Audio'); return; }
    // Starts the wanted track at its kept offset once it is decoded, unless
    // it was stopped, paused or replaced in the meantime.
    a.startMusic = function() {
        // Remembered because the decode may finish after another track has been asked for; the
        // check below then drops this start.
        var name = a.musicName;
        a.buffers[name].then(function(buffer) {
            // The test of a.music matters when play, pause and resume all come before the decode
            // ends: two starts are then waiting, the first makes the source and the second must
            // not add another.
            if (!buffer || !a.musicWanted || a.musicPaused || a.music || a.musicName !== name) return;
            var src = a.ctx.createBufferSource();
            src.buffer = buffer;
            src.loop = a.musicLoop;
            src.connect(a.ctx.destination);
            // Also fires after stop(), but by then a.music is null or a newer source, so only a
            // track that ran out by itself clears musicWanted.
            src.onended = function() { if (a.music === src) { a.music = null; a.musicWanted = false; } };
            a.music = src;
            // The moment at which position 0 would have played: starting at clock 100 with offset
            // 30 stores 70, so a pause at clock 110 finds position 40.
            a.musicStartedAt = a.ctx.currentTime - (a.musicOffset || 0);
            src.start(0, a.musicOffset || 0);
        });
    };
    // Started by the first gesture, and again after an interruption (a
    // phone call leaves the context "interrupted" on some browsers).
    var unlock = function() {
        if (document.hidden) return;
        if (a.ctx.state === 'suspended' || a.ctx.state === 'interrupted') a.ctx.resume().catch(function() {});
    };
    ['touchend', 'pointerdown', 'mousedown', 'keydown'].forEach(function(t) {
        // Listens in the capture phase, so an element that stops the event from bubbling does not
        // keep it from unlocking the sound.
        window.addEventListener(t, unlock, true);
    });
    // Hidden, the whole context stops, so every sound (the music and the
    // looping effects alike) holds where it is; shown, it goes on.
    document.addEventListener('visibilitychange', function() {
        if (document.hidden) { if (a.ctx.state !== 'closed') a.ctx.suspend().catch(function() {}); }
        else unlock();
    });
});

// Tells whether a decode was begun, not whether it has finished or worked: the entry is a promise,
// and it stays after a failed decode.
EM_JS(int, audioHas, (const char* name), {
    var a = Module.salonAudio;
    return a && a.buffers[UTF8ToString(name)] ? 1 : 0;
});

// Stores the promise at once, so a play that follows directly can already wait on it, and a second
// request for the same name does nothing.
EM_JS(void, audioDecode, (const char* name, const unsigned char* data, int size), {
    var a = Module.salonAudio, key = UTF8ToString(name);
    if (!a || !a.ctx || a.buffers[key]) return;
    var bytes = HEAPU8.slice(data, data + size).buffer;
    a.buffers[key] = new Promise(function(resolve) {
        // A failure resolves to null instead of rejecting, so those waiting need only test the
        // buffer.
        a.ctx.decodeAudioData(bytes, resolve, function() {
            console.log('web: cannot decode ' + key);
            resolve(null);
        });
    });
});

// Clears a.music right after stopping the old source, so its late onended cannot touch the new
// track. The offset returns to 0; otherwise the track would begin where an earlier one was paused.
EM_JS(void, audioPlayMusic, (const char* name, int loop), {
    var a = Module.salonAudio, key = UTF8ToString(name);
    if (!a || !a.ctx) return;
    if (a.music) { try { a.music.stop(); } catch (e) {} a.music = null; }
    a.musicName = key; a.musicLoop = !!loop; a.musicWanted = true; a.musicPaused = false; a.musicOffset = 0;
    a.startMusic();
});

// Clearing musicWanted also cancels a start that is still waiting for its decode.
EM_JS(void, audioStopMusic, (), {
    var a = Module.salonAudio;
    if (!a) return;
    a.musicWanted = false; a.musicPaused = false;
    if (a.music) { try { a.music.stop(); } catch (e) {} a.music = null; }
});

// A source node cannot be paused: pausing stops it and keeps its position,
// resuming starts a new one from there.
EM_JS(void, audioPauseMusic, (int paused), {
    var a = Module.salonAudio;
    if (!a || !a.musicWanted || a.musicPaused === !!paused) return;
    a.musicPaused = !!paused;
    if (paused) {
        // Without a source the track is still being decoded: musicPaused alone holds it back, and
        // the offset stays as it was.
        if (a.music) {
            var d = a.music.buffer.duration, t = a.ctx.currentTime - a.musicStartedAt;
            // The clock runs on through loops, so 130 seconds into a looping 60 second track gives
            // offset 10. A one-shot track is capped at its length.
            a.musicOffset = d > 0 ? (a.musicLoop ? t % d : Math.min(t, d)) : 0;
            try { a.music.stop(); } catch (e) {}
            a.music = null;
        }
    } else {
        a.startMusic();
    }
});

// Says yes from the request on, even while the track is still decoding, until it is stopped,
// paused or has run out.
EM_JS(int, audioMusicPlaying, (), {
    var a = Module.salonAudio;
    return a && a.musicWanted && !a.musicPaused ? 1 : 0;
});

// The entry goes into a.effects before the buffer is ready, so a stop that comes during decoding
// has something to mark. The path of the sound is source, gain, then panner where the browser has
// one, then the output.
EM_JS(void, audioPlayEffect, (unsigned id, const char* name, int loop, float pitch, float pan, float gain), {
    var a = Module.salonAudio, key = UTF8ToString(name);
    if (!a || !a.ctx) return;
    var entry = { src: null, stopped: false };
    a.effects[id] = entry;
    a.buffers[key].then(function(buffer) {
        if (!buffer || entry.stopped) { delete a.effects[id]; return; }
        var src = a.ctx.createBufferSource();
        src.buffer = buffer;
        src.loop = !!loop;
        // A pitch of zero or less plays at normal speed.
        src.playbackRate.value = pitch > 0 ? pitch : 1;
        var g = a.ctx.createGain();
        g.gain.value = gain;
        var node = g;
        if (a.ctx.createStereoPanner) {
            var p = a.ctx.createStereoPanner();
            // The panner's range is -1 to 1, so a pan of 1.5 becomes 1.
            p.pan.value = Math.max(-1, Math.min(1, pan));
            g.connect(p);
            node = p;
        }
        src.connect(g);
        node.connect(a.ctx.destination);
        // Removes the entry only if it is still this sound's own, not a later one under the same
        // id.
        src.onended = function() { if (a.effects[id] === entry) delete a.effects[id]; };
        entry.src = src;
        src.start();
    });
});

// Before the decode ends there is no source to stop; the stopped mark then keeps the waiting
// callback from making one.
EM_JS(void, audioStopEffect, (unsigned id), {
    var a = Module.salonAudio;
    if (!a) return;
    var e = a.effects[id];
    if (!e) return;
    e.stopped = true;
    if (e.src) { try { e.src.stop(); } catch (x) {} }
    delete a.effects[id];
});

EM_JS(void, audioStopAllEffects, (), {
    var a = Module.salonAudio;
    if (!a) return;
    Object.keys(a.effects).forEach(function(id) {
        var e = a.effects[id];
        // Marked one by one, since the waiting callbacks hold their entries and would not notice
        // the new empty map.
        e.stopped = true;
        if (e.src) { try { e.src.stop(); } catch (x) {} }
    });
    a.effects = {};
});

EM_JS(int, audioEffectPlaying, (unsigned id), {
    var a = Module.salonAudio;
    return a && a.effects[id] ? 1 : 0;
});

// Forgets the decoded data only. A source already playing holds its own buffer and goes on; the
// next play reads and decodes the file again.
EM_JS(void, audioUnload, (const char* name), {
    var a = Module.salonAudio;
    if (a) delete a.buffers[UTF8ToString(name)];
});

}  // namespace

// Makes sure a decode has been begun for path, creating the player on first use. Buffers are keyed
// by the resolved name, so the callers must pass that same name on to the page functions.
bool WebAudioBackend::load(const std::string& path) const {
    audioInit();
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return false;
    if (audioHas(full.c_str())) return true;
    const std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(full);
    if (data.empty()) {
        log("web audio: cannot read %s", path.c_str());
        return false;
    }
    audioDecode(full.c_str(), data.data(), int(data.size()));
    // Without an AudioContext nothing was stored, so this gives false and the play functions never
    // look up a missing promise.
    return audioHas(full.c_str()) != 0;
}

void WebAudioBackend::preloadMusic(const std::string& path) { load(path); }

bool WebAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!load(path)) return false;
    audioPlayMusic(FileUtils::getInstance()->fullPathForFilename(path).c_str(), loop ? 1 : 0);
    // True means the start was requested. A decode that fails later shows only in the page's
    // console.
    return true;
}

void WebAudioBackend::stopMusic() { audioStopMusic(); }
void WebAudioBackend::pauseMusic() { audioPauseMusic(1); }
void WebAudioBackend::resumeMusic() { audioPauseMusic(0); }
bool WebAudioBackend::isMusicPlaying() const { return audioMusicPlaying() != 0; }

void WebAudioBackend::preloadEffect(const std::string& path) { load(path); }

bool WebAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    if (!load(path)) return false;
    audioPlayEffect(id, FileUtils::getInstance()->fullPathForFilename(path).c_str(), loop ? 1 : 0, pitch, pan,
                    gain);
    return true;
}

void WebAudioBackend::stopEffect(unsigned id) { audioStopEffect(id); }
void WebAudioBackend::stopAllEffects() { audioStopAllEffects(); }
bool WebAudioBackend::isEffectPlaying(unsigned id) const { return audioEffectPlaying(id) != 0; }

void WebAudioBackend::unloadEffect(const std::string& path) {
    audioUnload(FileUtils::getInstance()->fullPathForFilename(path).c_str());
}

}  // namespace web
}  // namespace eng
