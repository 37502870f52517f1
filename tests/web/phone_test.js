// The page on a phone, in headless Chromium emulating one (390 x 844 CSS
// pixels at three device pixels each, a camera cutout at the top and a
// home bar at the bottom): the safe-area insets reach the game in surface
// pixels, the back gesture's history entry is pushed only from a user
// gesture (so the browser's back honours it) and again after each back,
// and a hidden page stops its whole sound context.
'use strict';
const { setHidden, advanceTo } = require('./script');
const { sleep } = require('./cdp');

const PHONE = { width: 390, height: 844, scale: 3 };
const INSETS = { top: 47, left: 0, bottom: 34, right: 0 };

async function history(page) {
  const h = await page.send('Page.getNavigationHistory');
  return { count: h.entries.length, index: h.currentIndex, entries: h.entries };
}

async function phoneBrowser(o, browser, server) {
  const failures = [];
  const page = await browser.newPage(PHONE);
  await page.send('Emulation.setSafeAreaInsetsOverride', { insets: INSETS });
  // The tab's entries before the game's page (its blank start).
  const blank = (await history(page)).count;
  await page.goto(server.url + '?fixed&hold=0&nosw');
  await advanceTo(page, 300);

  // Drawn at two device pixels per CSS pixel, not the phone's three.
  const canvas = await page.evaluate(`(function() { var c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight]; })()`);
  console.log(`  canvas ${canvas[0]} x ${canvas[1]} for ${canvas[2]} x ${canvas[3]} CSS pixels`);
  if (canvas[0] !== PHONE.width * 2 || canvas[1] !== PHONE.height * 2) failures.push(`canvas ${canvas.join(' ')}, expected twice the CSS size`);
  // The insets, in the canvas's pixels.
  const scale = canvas[0] / canvas[2];
  const expected = `web: safe area ${INSETS.left * scale},${INSETS.top * scale},${INSETS.right * scale},${INSETS.bottom * scale}`;
  const reported = page.console.filter((l) => l.startsWith('web: safe area'));
  console.log(`  ${reported.join('; ')} (canvas ${scale} pixels per CSS pixel)`);
  if (reported[reported.length - 1] !== expected) failures.push(`safe area: ${JSON.stringify(reported)}, expected ${expected}`);

  // No history entry of the game's before the player touched anything.
  const before = await history(page);
  const page0 = blank;  // the index of the game's own page
  if (before.count !== blank + 1) failures.push(`before any gesture the page pushed ${before.count - blank - 1} history entries`);
  const tap = async () => {
    await page.touch('touchStart', [{ id: 0, x: 200, y: 420 }]);
    await page.touch('touchEnd', []);
    await sleep(100);
  };
  await tap();
  const armed = await history(page);
  if (armed.count !== blank + 2 || armed.index !== page0 + 1) failures.push(`after a tap: ${armed.count} entries, at ${armed.index}`);
  else {
    // The browser's back: one back key for the game, and no new entry
    // until the next gesture.
    await page.evaluate(`(function() {
      var real = Module._salon_web_back;
      window.salonBacks = 0;
      Module._salon_web_back = function() { ++window.salonBacks; return real(); };
    })()`);
    await page.send('Page.navigateToHistoryEntry', { entryId: armed.entries[page0].id });
    await advanceTo(page, 330);
    const afterBack = await history(page);
    const backs = await page.evaluate('window.salonBacks');
    console.log(`  after the back: ${afterBack.count} entries, at ${afterBack.index}; ${backs} back key(s) to the game`);
    if (afterBack.index !== page0) failures.push(`after the back the page is at entry ${afterBack.index}`);
    if (backs !== 1) failures.push(`the back gesture gave the game ${backs} back keys`);
    await tap();
    const again = await history(page);
    if (again.index !== page0 + 1) failures.push(`after the next tap: at entry ${again.index}, the back is not armed again`);
  }

  // Hidden: the sound context stops; shown: it runs again.
  const state = () => page.evaluate(`Module.salonAudio && Module.salonAudio.ctx ? Module.salonAudio.ctx.state : 'none'`);
  const running = await state();
  await setHidden(page, true);
  await sleep(300);
  const hidden = await state();
  await setHidden(page, false);
  await sleep(300);
  const shown = await state();
  console.log(`  sound context: ${running}, hidden ${hidden}, shown ${shown}`);
  if (running !== 'running' || hidden !== 'suspended' || shown !== 'running') {
    failures.push(`sound context: ${running}, hidden ${hidden}, shown ${shown}`);
  }
  return failures;
}

// The animation frames of a faster screen, made up: each comes 1/hz s
// after the one before on the page's clock, so the count is exact.
function fakeScreen(hz) {
  return `(function() {
    var t = 0, calls = 0;
    window.salonScreenFrames = function() { return calls; };
    window.requestAnimationFrame = function(cb) {
      return setTimeout(function() { t += 1000 / ${hz}; ++calls; cb(t); }, 2);
    };
  })();`;
}

// At most 60 engine frames a second whatever the screen's rate.
async function frameRate(o, browser, server) {
  const failures = [];
  for (const { hz, perSecond } of [{ hz: 60, perSecond: 60 }, { hz: 90, perSecond: 60 }, { hz: 120, perSecond: 60 }, { hz: 144, perSecond: 60 }, { hz: 50, perSecond: 50 }]) {
    const page = await browser.newPage({ width: 640, height: 960 });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: fakeScreen(hz) });
    await page.goto(server.url + '?nosw');
    await page.waitForConsole(/^web: first frame/);
    const count = () => page.evaluate('[window.salonScreenFrames(), Module.salonFrames | 0]');
    const a = await count();
    await page.waitFor(`window.salonScreenFrames() >= ${a[0] + 3 * hz}`, 60000);
    const b = await count();
    // Engine frames per second of the page's clock.
    const rate = (b[1] - a[1]) / ((b[0] - a[0]) / hz);
    console.log(`  a ${hz} Hz screen: ${rate.toFixed(1)} engine frames a second`);
    if (Math.abs(rate - perSecond) > 1.5) failures.push(`a ${hz} Hz screen got ${rate.toFixed(1)} frames a second, expected ${perSecond}`);
    await browser.send('Target.closeTarget', { targetId: page.targetId });
  }
  return failures;
}

module.exports = { phoneBrowser, frameRate };
