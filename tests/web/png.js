// Reads 8-bit PNGs (grey, RGB, RGBA; not interlaced), the kind the
// headless host and the browser's screenshots write, into RGBA pixels, and
// compares two pictures.
'use strict';
const zlib = require('zlib');

function decodePng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, depth = 0, type = 0, interlace = 0;
  const idat = [];
  while (pos < bytes.length) {
    const len = bytes.readUInt32BE(pos), kind = bytes.toString('ascii', pos + 4, pos + 8);
    const data = bytes.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      depth = data[8]; type = data[9]; interlace = data[12];
    } else if (kind === 'IDAT') idat.push(data);
    else if (kind === 'IEND') break;
    pos += 12 + len;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[type];
  if (depth !== 8 || !channels || interlace) throw new Error(`unsupported PNG (depth ${depth}, type ${type})`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), p = 0;
  for (let y = 0; y < height; ++y) {
    const filter = raw[p++], line = Buffer.from(raw.subarray(p, p + stride));
    p += stride;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = 0;
      if (filter === 1) v = a;
      else if (filter === 2) v = b;
      else if (filter === 3) v = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        v = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + v) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const s = x * channels, d = (y * width + x) * 4;
      if (channels <= 2) { out[d] = out[d + 1] = out[d + 2] = line[s]; out[d + 3] = channels === 2 ? line[s + 1] : 255; }
      else { out[d] = line[s]; out[d + 1] = line[s + 1]; out[d + 2] = line[s + 2]; out[d + 3] = channels === 4 ? line[s + 3] : 255; }
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

// Differences of two equally sized pictures (colour channels only): the
// mean absolute difference per channel, and the fraction of pixels where
// some channel differs by more than `threshold`. A box {x, y, w, h} (top-
// left origin) limits the comparison.
function compare(a, b, { threshold = 32, box = null } = {}) {
  if (a.width !== b.width || a.height !== b.height) {
    return { sizeMismatch: true, mean: 255, fraction: 1 };
  }
  const x0 = box ? box.x : 0, y0 = box ? box.y : 0;
  const x1 = box ? Math.min(a.width, box.x + box.w) : a.width, y1 = box ? Math.min(a.height, box.y + box.h) : a.height;
  let sum = 0, far = 0, n = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * a.width + x) * 4;
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(a.pixels[i + c] - b.pixels[i + c]);
        sum += d;
        if (d > worst) worst = d;
      }
      if (worst > threshold) ++far;
      ++n;
    }
  }
  return { mean: n ? sum / (3 * n) : 0, fraction: n ? far / n : 0 };
}

module.exports = { decodePng, compare };
