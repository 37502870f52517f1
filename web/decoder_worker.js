// The picture worker around the decoder: jobs { id, bytes, maxSide } in,
// answers { id, pixels, width, height, flags, bounds, failure } out, the
// pixels' buffer handed over rather than copied; { ready: true } once the
// decoder has started. Jobs that arrive before
// the decoder is ready wait.
var waiting = [];
var ready = false;
Module.noExitRuntime = true;
Module.onRuntimeInitialized = function() {
  ready = true;
  self.postMessage({ ready: true });
  waiting.forEach(decodeJob);
  waiting = [];
};
function decodeJob(job) {
  var bytes = new Uint8Array(job.bytes);
  var at = _malloc(Math.max(1, bytes.length));
  HEAPU8.set(bytes, at);
  var ok = Module._salon_decode(at, bytes.length, job.maxSide);
  _free(at);
  var info = Module._salon_decoded_info() >> 2, bounds = Module._salon_decoded_bounds() >> 2;
  var answer = { id: job.id, pixels: null, width: HEAP32[info], height: HEAP32[info + 1], flags: HEAP32[info + 2],
                 bounds: [HEAPF32[bounds], HEAPF32[bounds + 1], HEAPF32[bounds + 2], HEAPF32[bounds + 3]],
                 failure: UTF8ToString(Module._salon_decoded_failure()) };
  if (ok) {
    var px = Module._salon_decoded_pixels();
    answer.pixels = HEAPU8.slice(px, px + answer.width * answer.height * 4).buffer;
  }
  self.postMessage(answer, answer.pixels ? [answer.pixels] : []);
}
self.onmessage = function(e) {
  if (ready) decodeJob(e.data);
  else waiting.push(e.data);
};
