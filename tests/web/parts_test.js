// The content pack in parts, in headless Chromium against the test
// server: the first visit's bytes before the first frame, a scene reached
// before its part arrived (the part's answer held back by the server)
// waiting behind the loading bar and then playing, and a later part that
// fails showing the message whose retry goes on.
'use strict';
const fs = require('fs');
const path = require('path');
const { sleep } = require('./cdp');
const { advanceTo, parseScript, runInBrowser } = require('./script');

const SIZE = { width: 640, height: 960 };
// What the first visit may send before the first frame.
const FIRST_VISIT_LIMIT = 2e6;
// The loading scene's three sprite-sheet animations (15, 15 and 18 frames
// at 0.08 s) and its slide to home.
const LOADING_SECONDS = (15 + 15 + 18) * 0.08 + 0.3;

// A promise that gives up after ms (advancing frames waits for a game that
// may never have started).
function within(promise, ms, what) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(what + ': no answer within ' + ms + ' ms')), ms); })])
    .finally(() => clearTimeout(timer));
}

function build(site) {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  return JSON.parse(/var BUILD = (\{.*?\});/.exec(html)[1]);
}

function pageState(page) {
  return page.evaluate(`(function() {
    var shown = function(id) { return getComputedStyle(document.getElementById(id)).display !== 'none'; };
    var r = document.getElementById('retry');
    return { loading: shown('loading'), bar: document.getElementById('fill').style.width, failure: shown('failure'),
             reason: document.getElementById('reason').textContent, retry: !!r && r.offsetWidth > 0 && r.textContent,
             frames: Module.salonFrames | 0 };
  })()`);
}

// The first visit, with the offline worker as a player gets it: the bytes
// on the wire before the first frame (the later parts held back until
// they are counted, so none of them can slip in), then every part once
// and the time to home.
async function firstVisit(o, browser, server) {
  const failures = [];
  const b = build(o.site);
  const later = new Set(b.parts.slice(1).map((p) => '/' + p.file));
  server.sent = {};
  server.requests = {};
  server.fault = (p) => later.has(p) && 'hold';
  const page = await browser.newPage(SIZE);
  try {
    const t0 = Date.now();
    await page.goto(server.url);
    await page.waitForConsole(/^web: first frame/, { timeout: 60000 });
    const tFrame = Date.now() - t0;
    const before = Object.values(server.sent).reduce((a, n) => a + n, 0);
    const byFile = Object.entries(server.sent).map(([p, n]) => `${p} ${(n / 1e3).toFixed(0)} kB`).join(', ');
    server.fault = null;
    server.release();
    await page.waitForConsole(/^event scene Home/, { timeout: 60000 });
    const tHome = Date.now() - t0;
    await page.waitForConsole(new RegExp('^web: part ' + b.parts[b.parts.length - 1].name + ' arrived'), { timeout: 60000 });
    const all = Object.values(server.sent).reduce((a, n) => a + n, 0);
    console.log(`  first visit: ${(before / 1e6).toFixed(3)} MB on the wire before the first frame (${byFile});` +
      ` first frame at ${tFrame} ms, home at ${tHome} ms (loading animation ${LOADING_SECONDS.toFixed(2)} s,` +
      ` home ${((tHome - tFrame) / 1000 - LOADING_SECONDS).toFixed(2)} s after the first frame plus the animation),` +
      ` ${(all / 1e6).toFixed(2)} MB once every part is in`);
    if (before > FIRST_VISIT_LIMIT) failures.push(`${before} bytes before the first frame, more than ${FIRST_VISIT_LIMIT}`);
    for (const part of b.parts) {
      if (server.requests['/' + part.file] !== 1) failures.push(`${part.file} was sent ${server.requests['/' + part.file] || 0} times`);
    }
  } finally {
    server.fault = null;
    server.release();
  }
  return failures;
}

// Home's play while the selection's part is held back: the selection
// waits behind the loading bar (the game still drawing), and plays once
// the part arrives.
async function sceneWaitsForPart(o, browser, server) {
  const failures = [];
  const b = build(o.site);
  const part = b.parts.find((p) => p.name === 'select');
  server.fault = (p) => p === '/' + part.file && 'hold';
  const page = await browser.newPage(SIZE);
  try {
    await page.goto(server.url + '?fixed&hold=0&nosw');
    await within(runInBrowser(page, parseScript('at 300 tap 320 730\n')), 60000, 'home');
    await within(advanceTo(page, 420), 30000, 'the wait');
    const waiting = await pageState(page);
    await page.screenshot(path.join(o.out, 'parts-waiting.png'));
    if (!page.console.includes('event content waiting select')) failures.push('no wait for the selection\'s part');
    if (page.console.includes('event scene Choose')) failures.push('the selection started without its part');
    if (!waiting.loading) failures.push('no loading bar while the selection waits: ' + JSON.stringify(waiting));
    if (waiting.failure) failures.push('a failure shown while a part is only slow');
    if (!server.held.length) failures.push('the page did not ask for the selection\'s part');
    server.fault = null;
    server.release();
    await page.waitForConsole(/^web: part select arrived/, { timeout: 30000 });
    await within(advanceTo(page, 520), 30000, 'the selection');
    const after = await pageState(page);
    await page.screenshot(path.join(o.out, 'parts-arrived.png'));
    const ready = page.console.indexOf('event content ready select');
    const chosen = page.console.indexOf('event scene Choose');
    if (ready < 0 || chosen < ready) failures.push(`the selection did not follow its part: ready at ${ready}, scene at ${chosen}`);
    if (after.loading) failures.push('the loading bar stays after the part arrived');
  } finally {
    server.fault = null;
    server.release();
  }
  return failures;
}

// A later part that does not arrive: the message with "Try again" while
// the game goes on drawing; the retry downloads it and the rest.
async function laterPartFails(o, browser, server) {
  const failures = [];
  const b = build(o.site);
  const spa = '/' + b.parts.find((p) => p.name === 'spa').file;
  const last = b.parts[b.parts.length - 1].name;
  const cases = [
    { name: 'connection refused', fault: 'drop', cause: 'network' },
    { name: 'cut off half way', fault: 'cut', cause: 'network' },
    { name: 'missing (404)', fault: 404, cause: 'files' },
  ];
  for (const c of cases) {
    const page = await browser.newPage(SIZE);
    try {
      // Each case downloads the part itself, not from the browser's cache.
      await page.send('Network.enable');
      await page.send('Network.setCacheDisabled', { cacheDisabled: true });
      server.fault = (p) => p === spa && c.fault;
      await page.goto(server.url + '?fixed&hold=0&nosw');
      await within(advanceTo(page, 2), 30000, 'the first frames');
      await page.waitForConsole(new RegExp('^web: failed: ' + c.cause + '\\b'), { timeout: 30000 });
      const shown = await pageState(page);
      if (!shown.failure || !shown.reason || shown.retry !== 'Try again') failures.push(`${c.name}: no message with "Try again": ${JSON.stringify(shown)}`);
      await within(advanceTo(page, 60), 30000, 'frames after the failure');
      if (page.console.some((l) => /^web: part (makeup|dress) arrived/.test(l))) failures.push(`${c.name}: parts after the failed one arrived`);
      server.fault = null;
      const from = page.console.length;
      await page.evaluate(`document.getElementById('retry').click()`);
      await page.waitForConsole(new RegExp('^web: part ' + last + ' arrived'), { from, timeout: 30000 })
        .catch((e) => failures.push(`${c.name}: the retry did not bring the rest: ${e.message}`));
      const again = await pageState(page);
      if (again.failure) failures.push(`${c.name}: the message stays after the retry`);
      if (again.frames < 60) failures.push(`${c.name}: the game did not keep its frames (${again.frames})`);
      if (page.console.some((l) => l.startsWith('exception:'))) failures.push(`${c.name}: uncaught ${page.console.filter((l) => l.startsWith('exception:'))}`);
    } catch (e) {
      failures.push(`${c.name}: ${e.message}`);
    } finally {
      server.fault = null;
      server.release();

    }
    await sleep(100);
  }
  return failures;
}

module.exports = { firstVisit, sceneWaitsForPart, laterPartFails };
