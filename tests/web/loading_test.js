// The page's start on a bad network and its offline copy, in headless
// Chromium against the test server's faults (tests/web/cdp.js serve()):
// every failed load shows its message with a retry button that works, the
// first visit downloads each file once, a server that never answers still
// gets a start from the offline copy, and an update cut off half way
// leaves the build before it whole.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { Browser, sleep } = require('./cdp');

const SIZE = { width: 640, height: 960 };

function build(site) {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  return JSON.parse(/var BUILD = (\{.*?\});/.exec(html)[1]);
}

// The failure message as the player sees it: shown, with its text and a
// retry button, the loading bar gone.
function failureShown(page) {
  return page.evaluate(`(function() {
    var f = document.getElementById('failure'), r = document.getElementById('retry');
    return { shown: getComputedStyle(f).display !== 'none', text: document.getElementById('reason').textContent,
             retry: !!r && r.offsetWidth > 0 && r.textContent, loading: getComputedStyle(document.getElementById('loading')).display };
  })()`);
}

async function expectFailure(page, cause, from) {
  await page.waitForConsole(new RegExp('^web: failed: ' + cause + '\\b'), { from, timeout: 30000 });
  const f = await failureShown(page);
  const problems = [];
  if (!f.shown || !f.text || !f.retry) problems.push(`no message with a retry button: ${JSON.stringify(f)}`);
  if (f.loading !== 'none') problems.push('the loading bar is still shown');
  return { problems, text: f.text };
}

// Each way a start can fail, then the retry once the cause is gone.
async function failedLoads(o, _browser, server) {
  const failures = [];
  const b = build(o.site);
  const file = (name) => '/' + b.files[name];
  // The content the game starts with: the pack's first part.
  const data = '/' + b.parts[0].file;
  const cases = [
    { name: 'data cut off half way', cause: 'network', fault: (p) => p === data && 'cut' },
    { name: 'data connection refused', cause: 'network', fault: (p) => p === data && 'drop' },
    { name: 'data missing (404)', cause: 'files', fault: (p) => p === data && 404 },
    { name: 'program missing (404)', cause: 'files', fault: (p) => p === file('salon.wasm') && 404 },
    { name: 'script cut off', cause: 'network', fault: (p) => p === file('salon.js') && 'cut' },
    // What a browser reports when it cannot reserve the program's memory.
    { name: 'out of memory', cause: 'memory', inject: `(function() {
        var real = WebAssembly.instantiate;
        WebAssembly.instantiate = function() {
          return Promise.reject(new RangeError('WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory for new instance'));
        };
      })();` },
    { name: 'no WebGL', cause: 'webgl', args: ['--disable-3d-apis'], retryFails: true },
  ];
  for (const c of cases) {
    const browser = await Browser.launch(Object.assign({ args: c.args || [] }, SIZE));
    try {
      const page = await browser.newPage(SIZE);
      await page.send('Network.enable');
      await page.send('Network.setCacheDisabled', { cacheDisabled: true });
      let injected = null;
      if (c.inject) injected = (await page.send('Page.addScriptToEvaluateOnNewDocument', { source: c.inject })).identifier;
      server.fault = c.fault || null;
      await page.goto(server.url + '?fixed&nosw');
      const first = await expectFailure(page, c.cause, 0);
      const uncaught = page.console.filter((l) => l.startsWith('exception:'));
      console.log(`  ${c.name}: "${first.text}"`);
      first.problems.forEach((p) => failures.push(`${c.name}: ${p}`));
      if (uncaught.length) failures.push(`${c.name}: uncaught ${uncaught.join('; ')}`);
      // The retry loads again: with the cause gone the game starts; where
      // the browser itself lacks something the message comes back.
      server.fault = null;
      if (injected) await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier: injected });
      const from = page.console.length;
      const loaded = page.waitForEvent('Page.loadEventFired', 30000);
      await page.evaluate(`document.getElementById('retry').click()`);
      await loaded;
      if (c.retryFails) {
        const again = await expectFailure(page, c.cause, from);
        again.problems.forEach((p) => failures.push(`${c.name}, after the retry: ${p}`));
      } else {
        await page.waitForConsole(/^web: first frame/, { from, timeout: 30000 })
          .catch((e) => failures.push(`${c.name}: no start after the retry: ${e.message}`));
      }
    } catch (e) {
      failures.push(`${c.name}: ${e.message}`);
    } finally {
      server.fault = null;
      await browser.close();
    }
  }
  return failures;
}

// Waits until the offline worker controls the page and is done installing.
function workerInCharge(page) {
  return page.evaluate(`navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
    if (navigator.serviceWorker.controller) resolve(true);
    else navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true));
  }))`);
}

function cacheKeys(page) {
  return page.evaluate(`caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n)
    .then((c) => c.keys()).then((k) => [n, k.map((r) => new URL(r.url).pathname)])))).then((all) => Object.fromEntries(all))`);
}

function onWire(server) {
  return Object.values(server.sent).reduce((a, b) => a + b, 0);
}

// The first visit: each file comes over the wire once (the worker takes
// what the page downloaded, and what the browser fetched for the page:
// the page itself, its manifest and icon), and the offline copy then holds the build
// whole. Then a server that accepts and never answers: the start comes
// from the offline copy.
async function offlineCopy(o, browser, server) {
  const failures = [];
  const b = build(o.site);
  server.sent = {};
  server.requests = {};
  const page = await browser.newPage(SIZE);
  const t0 = Date.now();
  await page.goto(server.url);
  await page.waitForConsole(/^web: first frame/);
  const beforeFrame = onWire(server);
  const tFrame = Date.now() - t0;
  await workerInCharge(page);
  await sleep(500);
  const keys = await cacheKeys(page);
  const copy = keys['salon-' + b.version] || [];
  console.log(`  first visit: ${(beforeFrame / 1e6).toFixed(2)} MB on the wire before the first frame (${tFrame} ms),` +
    ` ${(onWire(server) / 1e6).toFixed(2)} MB in all; requests ${JSON.stringify(server.requests)}`);
  for (const name of Object.values(b.files)) {
    if (server.requests['/' + name] !== 1) failures.push(`${name} was sent ${server.requests['/' + name] || 0} times`);
    if (!copy.includes('/' + name)) failures.push(`${name} is not in the offline copy`);
  }
  for (const name of ['/', '/manifest.webmanifest', '/icon-192.png', '/icon-512.png']) {
    if (!copy.includes(name)) failures.push(`${name} is not in the offline copy`);
  }
  // What the browser fetched for the page is handed to the offline copy,
  // not downloaded again by the install.
  for (const name of ['/', '/manifest.webmanifest', '/icon-192.png']) {
    if ((server.requests[name] || 0) > 1) failures.push(`${name} was sent ${server.requests[name]} times`);
  }

  // A second start online downloads none of the program again.
  server.requests = {};
  let from = page.console.length;
  await page.send('Page.reload', {});
  await page.waitForConsole(/^web: first frame/, { from, timeout: 30000 });
  const again = Object.keys(server.requests).filter((p) => /^\/salon[.-]/.test(p));
  if (again.length) failures.push('a second start downloaded ' + again.join(', '));

  server.hang = true;
  try {
    from = page.console.length;
    const t1 = Date.now();
    await page.send('Page.reload', {});
    await page.waitForConsole(/^web: first frame/, { from, timeout: 10000 });
    console.log(`  a server that never answers: started from the offline copy in ${Date.now() - t1} ms`);
  } catch (e) {
    failures.push('no start while the server never answers: ' + e.message);
  } finally {
    server.hang = false;
  }
  return failures;
}

// A second build of the same program under other hashed names: the script
// with one more comment line, the module with one more (empty, named)
// custom section, which WebAssembly ignores; moreGames, the more-games
// address it is built with.
function anotherBuild(o, moreGames = '') {
  const program = path.join(path.dirname(o.site), 'program');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-build-b-'));
  const prog = path.join(dir, 'program'), site = path.join(dir, 'site');
  fs.mkdirSync(prog);
  for (const f of fs.readdirSync(program)) fs.copyFileSync(path.join(program, f), path.join(prog, f));
  fs.appendFileSync(path.join(prog, 'salon.js'), '\n// another build\n');
  fs.appendFileSync(path.join(prog, 'salon.wasm'), Buffer.from([0x00, 0x06, 0x05, ...Buffer.from('build')]));
  const r = spawnSync('/usr/bin/python3', [path.join(__dirname, '..', '..', 'web', 'make_site.py'), prog,
    path.join(__dirname, '..', '..', 'web'), site].concat(moreGames ? [moreGames] : []), { encoding: 'utf8' });
  if (r.status !== 0) throw new Error('make_site.py: ' + r.stderr);
  return { dir, site };
}

// An update whose module download is cut off: the build before it stays
// in charge and whole (offline, it starts with its own script and module),
// and the next whole update takes over.
async function interruptedUpdate(o, browser, server) {
  const failures = [];
  const a = build(o.site);
  const other = anotherBuild(o);
  const b = build(other.site);
  const page = await browser.newPage(SIZE);
  try {
    await page.goto(server.url);
    await page.waitForConsole(/^web: first frame/);
    await workerInCharge(page);

    // The server now has build B, and its module never arrives whole.
    server.root = other.site;
    server.fault = (p) => p === '/' + b.files['salon.wasm'] && 'cut';
    server.requests = {};
    let from = page.console.length;
    await page.send('Page.reload', {});
    await page.waitForConsole(/^web: (first frame|failed)/, { from, timeout: 30000 });
    // The new page asks for the new module and so does the new worker's
    // install; both are cut off, and the install fails.
    const wasmB = '/' + b.files['salon.wasm'];
    for (let i = 0; i < 300 && (server.requests[wasmB] || 0) < 2; ++i) await sleep(100);
    if ((server.requests[wasmB] || 0) < 2) failures.push(`the new module was asked for ${server.requests[wasmB] || 0} times`);
    await page.waitFor(`navigator.serviceWorker.getRegistration().then((r) => !r.installing && !r.waiting)`, 30000);
    const keys = await cacheKeys(page);
    const copyA = keys['salon-' + a.version] || [];
    for (const name of Object.values(a.files)) if (!copyA.includes('/' + name)) failures.push(`after the cut update the old copy lacks ${name}`);
    const active = await page.evaluate(`navigator.serviceWorker.getRegistration().then((r) => r.active && r.active.state)`);
    if (active !== 'activated') failures.push('no worker in charge after the cut update: ' + active);

    // Offline: the old build starts, its own files together.
    server.offline = true;
    from = page.console.length;
    await page.send('Page.reload', {});
    await page.waitForConsole(/^web: first frame/, { from, timeout: 30000 })
      .catch((e) => failures.push('no offline start after the cut update: ' + e.message));
    const version = page.console.slice(from).find((l) => l.startsWith('web: build '));
    if (version !== 'web: build ' + a.version) failures.push(`offline after the cut update: ${version}, expected build ${a.version}`);
    server.offline = false;

    // The network whole again: build B installs, and the start after that is B.
    server.fault = null;
    from = page.console.length;
    await page.send('Page.reload', {});
    await page.waitForConsole(/^web: first frame/, { from, timeout: 30000 });
    await page.waitFor(`caches.keys().then((k) => !k.includes('salon-${a.version}') && k.includes('salon-${b.version}'))`, 30000)
      .catch(() => failures.push('the whole update did not take over'));
    server.offline = true;
    from = page.console.length;
    await page.send('Page.reload', {});
    await page.waitForConsole(/^web: first frame/, { from, timeout: 30000 })
      .catch((e) => failures.push('no offline start after the update: ' + e.message));
    const later = page.console.slice(from).find((l) => l.startsWith('web: build '));
    if (later !== 'web: build ' + b.version) failures.push(`offline after the update: ${later}, expected build ${b.version}`);
  } finally {
    server.offline = false;
    server.fault = null;
    server.root = path.resolve(o.site);
    fs.rmSync(other.dir, { recursive: true, force: true });
  }
  return failures;
}

module.exports = { failedLoads, offlineCopy, interruptedUpdate, anotherBuild };
