// The page's long tasks over the play-through (printed, never failing):
//   node bench/web/long_tasks_bench.js --site build-web/site
// with the picture workers and without them (?noworkers: every picture
// decoded on the page's thread), in turns: workers, none, workers, none.
// Per run: the long tasks after the first frame (count, longest, sum) and
// the total blocking time they make (each one's part over 50 ms). Headless
// Chromium on SwiftShader, in real time: figures for this machine.
'use strict';
const os = require('os');
const path = require('path');
const { Browser, serve } = require('../../tests/web/cdp');
const { measureLongTasks } = require('../../tests/web/long_tasks_test');

const ROUNDS = parseInt(process.env.SALON_BENCH_ROUNDS || '2', 10);
const KINDS = [{ name: 'workers', query: '?fixed&hold=0&nosw' }, { name: 'no workers', query: '?fixed&hold=0&nosw&noworkers' }];

async function main() {
  const a = process.argv.slice(2);
  const site = a[a.indexOf('--site') + 1];
  if (a.indexOf('--site') < 0 || !site) { console.error('missing --site'); process.exit(2); }
  const server = await serve(path.resolve(site));
  console.log(`long tasks after the first frame, play-through at 640 x 960; ${os.cpus().length} cores,` +
    ` LP_NUM_THREADS=${process.env.LP_NUM_THREADS || 'unset'}`);
  const rows = {};
  for (let round = 0; round < ROUNDS; ++round) {
    for (const kind of KINDS) {
      const browser = await Browser.launch({ width: 640, height: 960 });
      try {
        const r = await measureLongTasks(browser, server, { query: kind.query });
        const after = r.tasks.filter((t) => t.start >= r.firstFrame);
        const ms = after.map((t) => t.ms);
        const row = { count: ms.length, longest: Math.max(0, ...ms), sum: ms.reduce((x, y) => x + y, 0),
          blocking: ms.reduce((x, y) => x + Math.max(0, y - 50), 0) };
        (rows[kind.name] = rows[kind.name] || []).push(row);
        console.log(`  round ${round + 1} ${kind.name.padEnd(10)}: ${row.count} tasks, longest ${row.longest} ms,` +
          ` sum ${row.sum} ms, blocking ${row.blocking} ms`);
      } finally {
        await browser.close();
      }
    }
  }
  server.close();
}

main();
