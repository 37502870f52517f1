// The page's main thread over the whole play-through (loading to the saved
// photo): after the first frame no task may hold it for more than 50 ms, the
// point past which a tap waits visibly for its answer. Tasks are those the
// browser itself reports as long (PerformanceObserver "longtask"); each is
// listed with the engine frame it came after, so a failure says where.
'use strict';
const fs = require('fs');
const path = require('path');
const { parseScript, runInBrowser, advanceTo } = require('./script');

const LIMIT_MS = 50;

// Installed before the page's own script: every long task, with the
// engine's frame count when it was reported.
const OBSERVE = `(function() {
  window.salonLongTasks = [];
  new PerformanceObserver(function(list) {
    list.getEntries().forEach(function(e) {
      window.salonLongTasks.push({ start: Math.round(e.startTime), ms: Math.round(e.duration),
                                   frame: (window.Module && Module.salonFrames) | 0 });
    });
  }).observe({ type: 'longtask', buffered: true });
})();`;

// The play-through at the page's own pace (input at the script's frames),
// and the long tasks it had: { firstFrame, tasks: [{ start, ms, frame }] },
// times in ms on the page's clock.
async function measureLongTasks(browser, server, { query = '?fixed&hold=0&nosw', size = { width: 640, height: 960 } } = {}) {
  const steps = parseScript(fs.readFileSync(path.join(__dirname, 'playthrough.script'), 'utf8'))
    .filter((s) => s.kind !== 'shot');
  const page = await browser.newPage(size);
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: OBSERVE });
  await page.goto(server.url + query);
  await runInBrowser(page, steps);
  await advanceTo(page, steps[steps.length - 1].frame + 40);
  const r = await page.evaluate(`({ origin: performance.timeOrigin, tasks: window.salonLongTasks })`);
  // The page's own line, stamped by the browser, on the page's clock.
  const line = page.console.findIndex((l) => /^web: first frame/.test(l));
  r.firstFrame = line < 0 ? -1 : Math.round(page.consoleTimes[line] - r.origin);
  return r;
}

function describe(list) {
  return list.map((t) => `${t.ms} ms after frame ${t.frame}`).join(', ') || 'none';
}

async function longTasks(o, browser, server) {
  const r = await measureLongTasks(browser, server);
  if (r.firstFrame < 0) return ['the page reported no first frame'];
  const after = r.tasks.filter((t) => t.start >= r.firstFrame);
  console.log(`  first frame at ${r.firstFrame} ms; long tasks before it: ${describe(r.tasks.filter((t) => t.start < r.firstFrame))}`);
  console.log(`  long tasks after it: ${describe(after)}`);
  const over = after.filter((t) => t.ms > LIMIT_MS);
  return over.length ? [`tasks over ${LIMIT_MS} ms after the first frame: ${describe(over)}`] : [];
}

module.exports = { longTasks, measureLongTasks };
