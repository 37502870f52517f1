// The headless host's input script, played in the browser: the same lines
// ("at FRAME tap X Y", "drag X0 Y0 X1 Y1 over N", "finger ID down|move|up X Y",
// "key back", "shot NAME", "background", "foreground", "lose-context") and
// the same frames. The page runs with ?fixed (1/60 s per frame) and holds
// before each frame that has input, so every touch reaches the engine
// between the same two frames as in the headless host. Touches go through
// the browser's own touch events (DevTools input), several fingers at once.
'use strict';

function parseScript(text) {
  const steps = [];
  text.split('\n').forEach((raw, n) => {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) return;
    const w = line.split(/\s+/);
    if (w[0] !== 'at' || !/^\d+$/.test(w[1])) throw new Error(`line ${n + 1}: expected 'at FRAME VERB'`);
    const frame = parseInt(w[1], 10), verb = w[2], num = (i) => parseFloat(w[i]);
    const add = (s) => steps.push(Object.assign({ frame, order: steps.length }, s));
    if (verb === 'tap') {
      add({ kind: 'down', id: 0, x: num(3), y: num(4) });
      add({ kind: 'up', id: 0, x: num(3), y: num(4), frame: frame + 1 });
    } else if (verb === 'drag') {
      const [x0, y0, x1, y1] = [num(3), num(4), num(5), num(6)];
      const over = w[7] === 'over' ? parseInt(w[8], 10) : 1;
      add({ kind: 'down', id: 0, x: x0, y: y0 });
      for (let i = 1; i <= over; ++i) {
        const t = i / over;
        add({ kind: 'move', id: 0, x: x0 + (x1 - x0) * t, y: y0 + (y1 - y0) * t, frame: frame + i });
      }
      add({ kind: 'up', id: 0, x: x1, y: y1, frame: frame + over + 1 });
    } else if (verb === 'finger') {
      add({ kind: w[4], id: parseInt(w[3], 10), x: num(5), y: num(6) });
    } else if (verb === 'key') {
      add({ kind: 'key', key: w[3] });
    } else if (verb === 'shot') {
      add({ kind: 'shot', name: w[3], after: true });
    } else if (['background', 'foreground', 'lose-context'].includes(verb)) {
      add({ kind: verb });
    } else {
      throw new Error(`line ${n + 1}: unknown verb ${verb}`);
    }
  });
  // By frame, input before shots, then as written (the headless order).
  steps.sort((a, b) => a.frame - b.frame || (a.after ? 1 : 0) - (b.after ? 1 : 0) || a.order - b.order);
  return steps;
}

// The script for the headless host: shots get file paths, finger lines
// are left to hosts that know them.
function toHeadless(text, shotPath) {
  return text.split('\n').map((line) => line.replace(/^(\s*at\s+\d+\s+shot\s+)(\S+)/, (m, head, name) => head + shotPath(name)))
    .join('\n');
}

// Lets the page run until it has drawn `frame` frames, then holds it there.
function advanceTo(page, frame) {
  return page.evaluate(`new Promise((resolve) => {
    Module.salonHoldAt = ${frame};
    (function check() {
      if ((Module.salonFrames | 0) >= ${frame}) resolve(Module.salonFrames);
      else requestAnimationFrame(check);
    })();
  })`);
}

// Hidden or shown, as the browser reports it when a tab goes to the
// background: document.hidden and a visibilitychange event.
function setHidden(page, hidden) {
  return page.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

// Loses the WebGL context the way a browser does (WEBGL_lose_context),
// waits for the host to see it, then has the browser restore it.
async function loseContext(page) {
  const from = page.console.length;
  await page.evaluate(`(window.salonLoseContext = document.getElementById('canvas').getContext('webgl')
    .getExtension('WEBGL_lose_context')).loseContext(), true`);
  await page.waitForConsole(/^event context lost/, { from, timeout: 10000 });
  await page.evaluate('window.salonLoseContext.restoreContext(), true');
  await page.waitForConsole(/^event context restored/, { from, timeout: 10000 });
}

async function runInBrowser(page, steps, { onShot } = {}) {
  const fingers = new Map();
  const points = () => Array.from(fingers.entries()).map(([id, p]) => ({ id, x: p.x, y: p.y }));
  const trace = process.env.SALON_WEB_TRACE ? (s) => console.log('  step', JSON.stringify(s)) : () => {};
  const apply = async (s) => {
    trace(s);
    if (s.kind === 'down') { fingers.set(s.id, s); await page.touch('touchStart', points()); }
    else if (s.kind === 'move') { fingers.set(s.id, s); await page.touch('touchMove', points()); }
    else if (s.kind === 'up') {
      fingers.delete(s.id);
      await page.touch('touchEnd', points());
    } else if (s.kind === 'key') {
      const key = { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 };
      await page.send('Input.dispatchKeyEvent', Object.assign({ type: 'keyDown' }, key));
      await page.send('Input.dispatchKeyEvent', Object.assign({ type: 'keyUp' }, key));
    } else if (s.kind === 'background') await setHidden(page, true);
    else if (s.kind === 'foreground') await setHidden(page, false);
    else if (s.kind === 'lose-context') await loseContext(page);
    else if (s.kind === 'shot' && onShot) await onShot(s.name, await page.screenshot());
  };
  let i = 0;
  while (i < steps.length) {
    const frame = steps[i].frame;
    let j = i;
    while (j < steps.length && steps[j].frame === frame && !steps[j].after) ++j;
    if (j > i) {
      await advanceTo(page, frame - 1);
      for (let k = i; k < j; ++k) await apply(steps[k]);
    }
    let k = j;
    while (k < steps.length && steps[k].frame === frame) ++k;
    if (k > j) {
      await advanceTo(page, frame);
      for (let m = j; m < k; ++m) await apply(steps[m]);
    }
    i = k;
  }
  if (steps.length) await advanceTo(page, steps[steps.length - 1].frame);
}

module.exports = { parseScript, toHeadless, runInBrowser, advanceTo, setHidden, loseContext };
