// The album in the browser: photos in the game's IndexedDB-backed pictures
// folder are there again after a reload, and home's album button shows them
// newest first, a damaged one as an empty frame, as the headless host shows
// the same files.
'use strict';
const fs = require('fs');
const path = require('path');
const { sleep } = require('./cdp');
const { decodePng, compare } = require('./png');
const { parseScript, runInBrowser, advanceTo } = require('./script');

const ALBUM = '/photos/default';
const FIRST_STAMP = 1767225600000;
// Colours of the photos, oldest first; the newest photo is damaged.
const COLOURS = ['#e05a8a', '#5ab0e0', '#6fcf7e', '#f6cf4d', '#a983e0', '#f7a477', '#40c0c0', '#c04040',
  '#8080ff', '#ff80c0', '#80ff80'];

// Writes the photos in the page (JPEGs drawn by the page's own canvas),
// stores the folder in IndexedDB as the game does after a photo, and hands
// back each file's name and bytes.
function seedPhotos(page) {
  return page.evaluate(`(async () => {
    for (const d of ['/photos', '${ALBUM}']) { try { FS.mkdir(d); } catch (e) {} }
    const files = [];
    const colours = ${JSON.stringify(COLOURS)};
    let whole = null;
    for (let k = 0; k < colours.length; ++k) {
      const c = document.createElement('canvas');
      c.width = 90; c.height = 160;
      const g = c.getContext('2d');
      g.fillStyle = colours[k];
      g.fillRect(0, 0, c.width, c.height);
      const url = c.toDataURL('image/jpeg', 0.95);
      const bytes = Uint8Array.from(atob(url.split(',')[1]), (ch) => ch.charCodeAt(0));
      files.push({ name: (${FIRST_STAMP} + k * 60000) + '.jpg', bytes });
      whole = bytes;
    }
    files.push({ name: (${FIRST_STAMP} + colours.length * 60000) + '.jpg', bytes: whole.slice(0, 200) });
    for (const f of files) FS.writeFile('${ALBUM}/' + f.name, f.bytes);
    await new Promise((resolve) => { Module.salonOnSettingsStored = resolve; Module.salonSyncSettings(); setTimeout(resolve, 5000); });
    return files.map((f) => ({ name: f.name, data: btoa(String.fromCharCode.apply(null, f.bytes)) }));
  })()`);
}

async function albumReadBack(o, browser, server, { runHeadless, openGame, SIZE, MATCH }) {
  const failures = [];
  // Where home's album button is, from the headless host's scene dump.
  const dump = path.join(o.out, 'home-album.json');
  runHeadless(o, 'album-home', '', 301, ['--dump', `300:${dump}`]);
  const find = (n, name) => n.name === name ? n : (n.children || []).reduce((f, c) => f || find(c, name), null);
  const node = find(JSON.parse(fs.readFileSync(dump, 'utf8')), 'home_btn_album');
  if (!node) return ['no home_btn_album in the home scene'];
  const x = node.bbox.x + node.bbox.width / 2, y = SIZE.height - (node.bbox.y + node.bbox.height / 2);

  const page = await openGame(browser, server);
  await advanceTo(page, 300);
  const files = await seedPhotos(page);
  // A new visit: the folder comes back from IndexedDB before the launch.
  await page.goto(server.url + '?fixed&hold=0&nosw');
  await advanceTo(page, 299);
  const listed = (await page.evaluate(`(() => { try { return FS.readdir('${ALBUM}'); } catch (e) { return []; } })()`)).filter((n) => n.endsWith('.jpg')).sort();
  const seeded = files.map((f) => f.name).sort();
  if (JSON.stringify(listed) !== JSON.stringify(seeded)) failures.push(`after the reload the album holds ${JSON.stringify(listed)}`);

  // The album opened; the browser decodes while the frames wait.
  const shots = {};
  await runInBrowser(page, parseScript(`at 300 tap ${x.toFixed(0)} ${y.toFixed(0)}\n`));
  await advanceTo(page, 320);
  await sleep(1500);
  await runInBrowser(page, parseScript('at 420 shot album\n'), { onShot: async (n, png) => { shots[n] = png; } });

  // The headless host on the same files.
  const script = `at 300 tap ${x.toFixed(0)} ${y.toFixed(0)}\nat 420 shot album\n`;
  const album = path.join(o.out, 'album', 'native', 'store', 'Pictures', 'Beauty Salon', 'default');
  fs.rmSync(path.join(o.out, 'album'), { recursive: true, force: true });
  fs.mkdirSync(album, { recursive: true });
  for (const f of files) fs.writeFileSync(path.join(album, f.name), Buffer.from(f.data, 'base64'));
  const native = runHeadless(o, 'album', script, 421);
  const out = path.join(o.out, 'album');
  fs.writeFileSync(path.join(out, 'browser-album.png'), shots.album);
  const d = compare(decodePng(fs.readFileSync(path.join(native.dir, 'album.png'))), decodePng(shots.album));
  console.log(`  album: mean ${d.mean.toFixed(2)}, ${(100 * d.fraction).toFixed(2)} % of pixels far apart`);
  if (d.sizeMismatch || d.mean > MATCH.mean || d.fraction > MATCH.fraction) failures.push('the album differs from the headless host\'s');
  return failures;
}

module.exports = { albumReadBack, seedPhotos };
