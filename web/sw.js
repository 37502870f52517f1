// The page's offline copy. Each build has its own cache, named after its
// version, filled whole before the worker takes over: a new build's files
// come from the network (or from an earlier build's cache where the hashed
// name is the same), and if any of them fails the install fails and the
// build before it stays in charge, whole. The page fills the cache with
// the program files it downloads itself, so the install does not download
// them again.
//
// Answers: hashed files (salon.<hash>.*, salon-decoder.<hash>.js and the
// content pack's parts salon-<part>.<hash>.data, never changed under their name)
// from any cache first; the page from the network unless it takes longer
// than PAGE_TIMEOUT_MS, then from this build's cache; the other files of
// the build from its cache.
const BUILD = /*@BUILD@*/null;
const CACHE = 'salon-' + BUILD.version;
const PAGE = './';
const PAGE_TIMEOUT_MS = 1000;
const HASHED = /\/salon(-[a-z]+)?\.[0-9a-f]{12}\.[a-z]+$/;

const scope = () => new URL(self.registration.scope);
const own = (path) => new URL(path, self.registration.scope).href;

async function fill() {
  const cache = await caches.open(CACHE);
  const wanted = [PAGE].concat(BUILD.plain, BUILD.hashed);
  for (const path of wanted) {
    const url = own(path);
    if (await cache.match(url)) continue;
    let response = HASHED.test(new URL(url).pathname) ? await caches.match(url) : null;
    if (!response) {
      response = await fetch(url, { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${path}: ${response.status}`);
      // The page of another build (the server moved on during the
      // install) would not match these files.
      if (path === PAGE) {
        const text = await response.clone().text();
        if (!text.includes(`"version":"${BUILD.version}"`)) throw new Error('the server has another build');
      }
    }
    await cache.put(url, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('salon-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The network's answer, or null when it fails or is slower than ms.
function network(request, ms) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), ms);
    fetch(request).then((r) => { clearTimeout(timer); resolve(r); }, () => { clearTimeout(timer); resolve(null); });
  });
}

async function page(request) {
  const cached = await caches.open(CACHE).then((c) => c.match(PAGE));
  if (!cached) return fetch(request);
  const fresh = await network(request, PAGE_TIMEOUT_MS);
  return fresh && fresh.ok ? fresh : cached;
}

async function hashed(request) {
  const hit = await caches.match(request.url);
  if (hit) return hit;
  const response = await fetch(request);
  if (response.ok && BUILD.hashed.some((p) => own(p) === request.url)) {
    const copy = response.clone();
    caches.open(CACHE).then((c) => c.put(request.url, copy)).catch(() => {});
  }
  return response;
}

async function other(request) {
  const hit = await caches.open(CACHE).then((c) => c.match(request, { ignoreSearch: true }));
  return hit || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const base = scope();
  if (request.mode === 'navigate' || url.pathname === base.pathname || url.pathname === base.pathname + 'index.html') {
    event.respondWith(page(request));
  } else if (HASHED.test(url.pathname)) {
    event.respondWith(hashed(request));
  } else if (url.pathname !== base.pathname + 'sw.js') {
    event.respondWith(other(request));
  }
});
