// The browser build's figures (printed, never failing):
//   node bench/web/web_bench.js --site build-web/site --salon build/proj.linux/salon --content build/Resources
// - download size of the page's files, raw and gzip-compressed;
// - time from navigation to the first frame and to the home scene, in
//   headless Chromium (real time, software rasteriser), over several loads;
// - a first visit over a 10 Mbit/s link (40 ms round trip): bytes on the
//   wire before the first frame, the first frame, home against the loading
//   animation's length, and when the last part of the content pack is in;
// - engine time per frame in each scene: the web host's own measure of its
//   frame call in Chromium, against the native headless host's wall time per
//   frame over the same frames of the same script (its virtual clock, the
//   same steps), measured in turns: browser, native, browser, native.
// Both draw on software rasterisers (SwiftShader, llvmpipe), so the figures
// compare CPU cost on this machine, not a phone's GPU.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const { spawn } = require('child_process');
const { Browser, serve } = require('../../tests/web/cdp');
const { parseScript, runInBrowser, toHeadless } = require('../../tests/web/script');

const SIZE = { width: 640, height: 960 };
// Frame windows of the play-through script in which one scene stands still
// or is played (no transition in them).
const WINDOWS = [
  { scene: 'home', from: 200, to: 299 },
  { scene: 'spa', from: 575, to: 660 },
  { scene: 'makeup', from: 1179, to: 1270 },
  { scene: 'dress-up', from: 1380, to: 1419 },
  { scene: 'share', from: 1545, to: 1583 },
];
const ROUNDS = parseInt(process.env.SALON_BENCH_ROUNDS || '2', 10);

function options() {
  const o = {};
  const a = process.argv.slice(2);
  for (let i = 0; i < a.length; i += 2) o[a[i].replace(/^--/, '')] = path.resolve(a[i + 1]);
  for (const k of ['site', 'salon', 'content']) if (!o[k]) { console.error(`missing --${k}`); process.exit(2); }
  return o;
}

// Each served file with the twins the build precompressed (what a browser
// that accepts them gets over the wire).
function sizes(site) {
  console.log('download size (bytes):');
  let raw = 0, gz = 0, br = 0;
  const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : 0);
  for (const f of fs.readdirSync(site).sort()) {
    if (/\.(br|gz)$/.test(f) || f === '_headers') continue;
    const file = path.join(site, f), r = size(file);
    const g = size(file + '.gz') || r, b = size(file + '.br') || g;
    raw += r; gz += g; br += b;
    console.log(`  ${f.padEnd(26)} ${String(r).padStart(10)} raw ${String(g).padStart(10)} gzip ${String(b).padStart(10)} brotli`);
  }
  console.log(`  ${'total'.padEnd(26)} ${String(raw).padStart(10)} raw ${String(gz).padStart(10)} gzip ${String(br).padStart(10)} brotli`);
}

async function startTimes(server, loads) {
  const rows = [];
  for (let i = 0; i < loads; ++i) {
    const browser = await Browser.launch(SIZE);
    const page = await browser.newPage(SIZE);
    const t0 = Date.now();
    await page.goto(server.url + '?nosw');
    const first = await page.waitForConsole(/^web: first frame/);
    const home = await page.waitForConsole(/^event scene Home/);
    rows.push([page.consoleTimes[first] - t0, page.consoleTimes[home] - t0]);
    await browser.close();
  }
  const mean = (k) => rows.reduce((s, r) => s + r[k], 0) / rows.length;
  console.log(`navigation to first frame: ${rows.map((r) => r[0].toFixed(0)).join(', ')} ms (mean ${mean(0).toFixed(0)})`);
  console.log(`navigation to home scene:  ${rows.map((r) => r[1].toFixed(0)).join(', ')} ms (mean ${mean(1).toFixed(0)})`);
}

// The loading scene's three sprite-sheet animations (15, 15 and 18 frames
// at 0.08 s) and its slide to home.
const LOADING_SECONDS = (15 + 15 + 18) * 0.08 + 0.3;

async function slowFirstVisit(server, loads) {
  const mbit = 10;
  console.log(`first visit at ${mbit} Mbit/s, 40 ms round trip (offline worker on, an empty profile each):`);
  for (let i = 0; i < loads; ++i) {
    const browser = await Browser.launch(SIZE);
    const page = await browser.newPage(SIZE);
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions', { offline: false, latency: 40,
      downloadThroughput: mbit * 1e6 / 8, uploadThroughput: mbit * 1e6 / 8 });
    server.sent = {};
    const t0 = Date.now();
    await page.goto(server.url);
    const first = await page.waitForConsole(/^web: first frame/, { timeout: 120000 });
    const tFirst = page.consoleTimes[first] - t0;
    // Bytes of every answer begun before the first frame (the later parts
    // start after it, and one may just have begun: it is left out).
    const before = await page.evaluate(`(function() {
      var at = performance.getEntriesByName('salon-first-frame')[0];
      var nav = performance.getEntriesByType('navigation')[0];
      return (nav ? nav.transferSize : 0) + performance.getEntriesByType('resource')
        .filter(function(r) { return at && r.startTime < at.startTime; })
        .reduce(function(a, r) { return a + r.transferSize; }, 0);
    })()`);
    const home = await page.waitForConsole(/^event scene Home/, { timeout: 120000 });
    const tHome = page.consoleTimes[home] - t0;
    const last = await page.waitForConsole(/^web: part dress arrived/, { timeout: 120000 });
    console.log(`  ${(before / 1e6).toFixed(3)} MB before the first frame; first frame ${tFirst.toFixed(0)} ms, home ${tHome.toFixed(0)} ms` +
      ` (${((tHome - tFirst) / 1000 - LOADING_SECONDS).toFixed(2)} s after the first frame plus the ${LOADING_SECONDS.toFixed(2)} s` +
      ` animation), every part in at ${(page.consoleTimes[last] - t0).toFixed(0)} ms`);
    await browser.close();
  }
}

async function browserFrames(server, script) {
  const browser = await Browser.launch(SIZE);
  const page = await browser.newPage(SIZE);
  await page.goto(server.url + '?fixed&hold=0&nosw');
  await page.evaluate(`(window.benchMs = [], (() => { const prev = Module.salonOnFrame;
    Module.salonOnFrame = (n) => { if (prev) prev(n); window.benchMs[n] = [Module.salonFrameMs, performance.now()]; }; })(), true)`);
  await runInBrowser(page, parseScript(script + `at ${WINDOWS[WINDOWS.length - 1].to} shot none\n`));
  const ms = await page.evaluate('window.benchMs');
  await browser.close();
  // The engine's own time (mean), and the time from one animation frame to
  // the next (median: frames held for scripted input stand out).
  return WINDOWS.map((w) => {
    const v = ms.slice(w.from, w.to + 1).filter(Array.isArray);
    const engine = v.slice(1).reduce((s, x) => s + x[0], 0) / (v.length - 1);
    const gaps = v.slice(1).map((x, i) => x[1] - v[i][1]).sort((a, b) => a - b);
    return { engine, frame: gaps[gaps.length >> 1] };
  });
}

// One run of the headless host with a dump after each window's first and
// last frame; the wall time between the two dump lines, over the frames.
function nativeFrames(o, script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-web-bench-'));
  let text = toHeadless(script, () => path.join(dir, 'shot.png'));
  WINDOWS.forEach((w, i) => {
    text += `at ${w.from} dump ${path.join(dir, `w${i}a.json`)}\nat ${w.to} dump ${path.join(dir, `w${i}b.json`)}\n`;
  });
  fs.writeFileSync(path.join(dir, 'script.txt'), text);
  const last = WINDOWS[WINDOWS.length - 1].to;
  return new Promise((resolve) => {
    const child = spawn(o.salon, ['--headless', '--size', `${SIZE.width}x${SIZE.height}`, '--content', o.content,
      '--writable', path.join(dir, 'store'), '--script', path.join(dir, 'script.txt'), '--frames', String(last)],
    { env: Object.assign({}, process.env, { XDG_PICTURES_DIR: dir, SDL_AUDIODRIVER: 'dummy' }), stdio: ['ignore', 'pipe', 'ignore'] });
    const stamps = {};
    readline.createInterface({ input: child.stdout }).on('line', (line) => {
      const m = /^event dump .*\/w(\d+)([ab])\.json$/.exec(line);
      if (m) stamps[m[1] + m[2]] = process.hrtime.bigint();
    });
    child.on('exit', () => {
      fs.rmSync(dir, { recursive: true, force: true });
      resolve(WINDOWS.map((w, i) => Number(stamps[i + 'b'] - stamps[i + 'a']) / 1e6 / (w.to - w.from)));
    });
  });
}

// How the figures were taken: the cores this process may use, the native
// rasteriser's thread count and the machine's one-minute load.
function runConditions() {
  const cores = typeof os.availableParallelism === 'function' ? os.availableParallelism() : os.cpus().length;
  return `${cores} cores, LP_NUM_THREADS=${process.env.LP_NUM_THREADS || 'unset'}, load ${os.loadavg()[0].toFixed(1)}`;
}

async function main() {
  const o = options();
  console.log(`web bench: ${runConditions()}`);
  const server = await serve(o.site);
  sizes(o.site);
  await startTimes(server, 3);
  await slowFirstVisit(server, 2);
  const script = fs.readFileSync(path.join(__dirname, '../../tests/web/playthrough.script'), 'utf8');
  const web = [], native = [];
  for (let r = 0; r < ROUNDS; ++r) {
    web.push(await browserFrames(server, script));
    native.push(await nativeFrames(o, script));
  }
  console.log('time per frame (ms), one figure per round:');
  console.log('  scene     frames      Chromium engine call | Chromium frame to frame | native headless host');
  WINDOWS.forEach((w, i) => {
    const e = web.map((x) => x[i].engine.toFixed(2)).join(' '), f = web.map((x) => x[i].frame.toFixed(1)).join(' ');
    const n = native.map((x) => x[i].toFixed(2)).join(' ');
    console.log(`  ${w.scene.padEnd(9)} ${(w.from + '-' + w.to).padEnd(11)} ${e.padEnd(20)} | ${f.padEnd(23)} | ${n}`);
  });
  console.log('  (the engine call leaves the drawing to the browser\'s GPU process; frame to frame includes it,');
  console.log('   capped by the 60 Hz animation frame; the native host draws synchronously on llvmpipe)');
  server.close();
}

main();
