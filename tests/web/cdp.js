// A small client of the browser's DevTools protocol over the pipe that
// Chromium opens with --remote-debugging-pipe (file descriptors 3 and 4,
// messages as JSON ended by a NUL byte), and a static file server for the
// page. No browser is downloaded: the system's chromium is started.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const CHROMIUM = process.env.SALON_CHROMIUM || '/usr/bin/chromium';

class Browser {
  // Starts headless Chromium on the software rasteriser with a fresh
  // profile; the sandbox is turned off only when running as root, where
  // Chromium refuses to start with it.
  static async launch(options = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'salon-chromium-'));
    const args = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--no-default-browser-check', '--mute-audio',
      '--autoplay-policy=no-user-gesture-required',
      `--window-size=${options.width || 640},${options.height || 960}`,
    ];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    args.push(...(options.args || []));
    const child = spawn(CHROMIUM, args.concat(['about:blank']), { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    child.stderr.on('data', (d) => { browser.stderr += d.toString(); });
    await browser.waitForPage();
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = '';
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = Buffer.alloc(0);
    this.writer = child.stdio[3];
    child.stdio[4].on('data', (chunk) => this.receive(chunk));
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    child.on('exit', () => {
      for (const { reject } of this.pending.values()) reject(new Error('browser exited:\n' + this.stderr.slice(-2000)));
      this.pending.clear();
    });
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    let end;
    while ((end = this.buffer.indexOf(0)) >= 0) {
      const message = JSON.parse(this.buffer.subarray(0, end).toString('utf8'));
      this.buffer = this.buffer.subarray(end + 1);
      if (message.id !== undefined && this.pending.has(message.id)) {
        const { resolve, reject, method } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const l of this.listeners.slice()) l(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.writer.write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  async waitForPage() {
    for (let i = 0; i < 100; ++i) {
      const { targetInfos } = await this.send('Target.getTargets');
      const page = targetInfos.find((t) => t.type === 'page');
      if (page) return page;
      await sleep(50);
    }
    throw new Error('no page target');
  }

  // A fresh tab with its own session.
  async newPage(options = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.init(options);
    return page;
  }

  async close() {
    try { await Promise.race([this.send('Browser.close'), sleep(3000)]); } catch (e) { /* already gone */ }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await Promise.race([this.exited, sleep(3000)]);
    // The browser's helper processes may still be writing to the profile
    // for a moment after it exits.
    for (let i = 0; i < 10; ++i) {
      try { fs.rmSync(this.profile, { recursive: true, force: true }); break; } catch (e) { await sleep(200); }
    }
  }
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    this.consoleTimes = [];  // milliseconds since the epoch, as the browser stamped them
    this.consoleWaiters = [];
    this.events = [];
    browser.on((m) => {
      if (m.sessionId !== this.sessionId) return;
      this.events.push(m);
      if (m.method === 'Runtime.consoleAPICalled') {
        const text = m.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.console.push(text);
        this.consoleTimes.push(m.params.timestamp);
        for (const w of this.consoleWaiters.slice()) w();
      } else if (m.method === 'Runtime.exceptionThrown') {
        this.console.push('exception: ' + JSON.stringify(m.params.exceptionDetails.exception
          ? m.params.exceptionDetails.exception.description : m.params.exceptionDetails.text));
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async init({ width = 640, height = 960, scale = 1, touch = true } = {}) {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: touch });
    if (touch) await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  async goto(url) {
    const loaded = this.waitForEvent('Page.loadEventFired', 60000);
    await this.send('Page.navigate', { url });
    await loaded;
  }

  waitForEvent(method, timeout = 30000) {
    return new Promise((resolve, reject) => {
      const start = this.events.length;
      const timer = setInterval(() => {
        const hit = this.events.slice(start).find((e) => e.method === method);
        if (hit) { clearInterval(timer); resolve(hit.params); }
      }, 20);
      setTimeout(() => { clearInterval(timer); reject(new Error(`no ${method} within ${timeout} ms`)); }, timeout);
    });
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`evaluate ${expression}: ${JSON.stringify(r.exceptionDetails.exception || r.exceptionDetails.text)}`);
    return r.result.value;
  }

  // Resolves when a console line matching the pattern has arrived (counting
  // from index from), with its index.
  waitForConsole(pattern, { from = 0, timeout = 60000 } = {}) {
    return new Promise((resolve, reject) => {
      const check = () => {
        for (let i = from; i < this.console.length; ++i) {
          if (pattern.test(this.console[i])) { done(); resolve(i); return true; }
        }
        return false;
      };
      const timer = setTimeout(() => { done(); reject(new Error(`no console line ${pattern} within ${timeout} ms; last lines:\n` + this.console.slice(-15).join('\n'))); }, timeout);
      const waiter = () => check();
      const done = () => { clearTimeout(timer); this.consoleWaiters = this.consoleWaiters.filter((w) => w !== waiter); };
      this.consoleWaiters.push(waiter);
      check();
    });
  }

  async waitFor(expression, timeout = 60000) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await this.evaluate(expression)) return;
      await sleep(20);
    }
    throw new Error(`timed out waiting for ${expression}; last lines:\n` + this.console.slice(-15).join('\n'));
  }

  // Touch points in CSS pixels: [{x, y, id}]; type is touchStart,
  // touchMove, touchEnd or touchCancel.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id || 0, radiusX: 1, radiusY: 1, force: 1 })),
    });
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, bytes);
    return bytes;
  }
}

// The site's header set (_headers: a path pattern, then its headers
// indented; later blocks add to earlier ones), as a function of the path.
function headerRules(root) {
  const rules = [];
  let file;
  try { file = fs.readFileSync(path.join(root, '_headers'), 'utf8'); } catch (e) { return () => ({}); }
  for (const line of file.split('\n')) {
    if (/^\s*(#|$)/.test(line)) continue;
    if (!/^\s/.test(line)) {
      const glob = line.trim().replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*');
      rules.push({ pattern: new RegExp('^' + glob + '$'), headers: {} });
    } else if (rules.length) {
      const at = line.indexOf(':');
      rules[rules.length - 1].headers[line.slice(0, at).trim()] = line.slice(at + 1).trim();
    }
  }
  return (pathname) => rules.filter((r) => r.pattern.test(pathname)).reduce((h, r) => Object.assign(h, r.headers), {});
}

// Serves a folder on 127.0.0.1 (a secure context, so the offline worker
// registers), on a free port, with the site's header set and its
// precompressed twins (brotli, then gzip, as the browser accepts them).
// For tests of a bad network:
//   server.offline = true     every connection is dropped at once
//   server.hang = true        requests are accepted and never answered
//   server.fault = (pathname) => 'drop' | 'cut' | 404 | ...  per request:
//       drop the connection, cut it after part of the body, or answer
//       with that status; 'hold' sends the head and a byte of the body
//       every 2 s until server.release() sends the rest (the plain file);
//       anything else serves the file
//   server.root               the folder served (may be changed)
//   server.sent, .requests    bytes of body sent and answers given, by path
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json' };
  const sockets = new Set();
  const answer = (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const pathname = decodeURIComponent(url.pathname);
    if (server.offline) { req.socket.destroy(); return; }
    if (server.hang) return;
    const fault = server.fault ? server.fault(pathname) : null;
    if (fault === 'hold') {
      // The head at once, then a byte of the body now and then (a page
      // that gives up on a download that stops sending sees a slow one),
      // the rest once released.
      const file = path.join(server.root, pathname);
      let body;
      try { body = fs.readFileSync(file); } catch (e) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': body.length });
      let at = 0;
      const trickle = setInterval(() => { if (at < body.length - 1) res.write(body.subarray(at, ++at)); }, 2000);
      server.held.push(() => {
        clearInterval(trickle);
        server.sent[pathname] = (server.sent[pathname] || 0) + body.length;
        server.requests[pathname] = (server.requests[pathname] || 0) + 1;
        res.end(body.subarray(at));
      });
      return;
    }
    if (fault === 'drop') { req.socket.destroy(); return; }
    if (typeof fault === 'number') { res.writeHead(fault); res.end(); return; }
    const site = server.root;
    let file = path.join(site, pathname);
    if (!file.startsWith(site)) { res.writeHead(403); res.end(); return; }
    if (file.endsWith('/')) file += 'index.html';
    const accepts = String(req.headers['accept-encoding'] || '');
    const headers = Object.assign({ 'Content-Type': types[path.extname(file)] || 'application/octet-stream' },
      headerRules(site)(pathname.endsWith('/') ? pathname + 'index.html' : pathname));
    let body;
    for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (body || !accepts.includes(encoding) || !fs.existsSync(file + ext)) continue;
      body = fs.readFileSync(file + ext);
      headers['Content-Encoding'] = encoding;
      headers.Vary = 'Accept-Encoding';
    }
    try { body = body || fs.readFileSync(file); } catch (e) { res.writeHead(404); res.end(); return; }
    server.sent[pathname] = (server.sent[pathname] || 0) + body.length;
    server.requests[pathname] = (server.requests[pathname] || 0) + 1;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (fault === 'cut') {
      // Part of the body, then the connection goes.
      res.write(body.subarray(0, Math.floor(body.length / 3)), () => setTimeout(() => req.socket.destroy(), 50));
      return;
    }
    res.end(body);
  };
  const server = http.createServer((req, res) => answer(req, res));
  server.held = [];
  server.release = () => { const held = server.held; server.held = []; held.forEach((go) => go()); };
  server.root = path.resolve(root);
  server.sent = {};
  server.requests = {};
  server.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  const close = server.close.bind(server);
  server.close = () => { for (const s of sockets) s.destroy(); close(); };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    server.url = `http://127.0.0.1:${server.address().port}/`;
    resolve(server);
  }));
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

module.exports = { Browser, Page, serve, sleep, gzipSize: (b) => zlib.gzipSync(b, { level: 9 }).length };
