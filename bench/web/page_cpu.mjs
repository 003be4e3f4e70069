// Chromium's CPU per second of banner: the advert's page against the
// floor page (floor.html: a canvas of the same size in the same place,
// with only the rows the advert changes written and put: the banner's
// band every frame, the eye colours' rows every 8th), in one headless
// Chromium, alternately, ROUNDS rounds (5) of ten seconds each after one
// of warming up. CPU is the nanoseconds on a CPU of every thread of the
// browser and its processes (bench/common/runs.mjs), per second of wall
// time. Goal: the page within 1.2 x the floor.
//
//   node page_cpu.mjs PAGE [WIDTH HEIGHT [ROUNDS [OTHER_PAGE...]]]
//
// OTHER_PAGEs (another build's page, say) are measured in the same rounds,
// each against the floor and against PAGE.
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launch } from '../../tests/programs/page/chromium.mjs';
import { alternate, describe, ratios, spread } from '../common/runs.mjs';
import { pageCpu } from './process_cpu.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [pagePath, width = '1280', height = '960', rounds = '5', ...others] = process.argv.slice(2);
const url = (p) => pathToFileURL(path.resolve(p)).href;
const page = url(pagePath);

const browser = await launch({ width: +width, height: +height });
const tab = await browser.page();

// The floor takes the page's canvas: its size and its box.
const banner = 'globalThis.vorlanmere && vorlanmere.exports.seconds() > 3.5';
await tab.open(page);
await tab.until(banner, 30);
const canvas = await tab.evaluate(`(() => { const c = document.getElementById('screen'), r = c.getBoundingClientRect();
  return { w: c.width, h: c.height, box: [r.x, r.y, r.width, r.height].join() }; })()`);
const floor = `${url(path.join(here, 'floor.html'))}?w=${canvas.w}&h=${canvas.h}&box=${canvas.box}`;

// The banner runs from 3.3 s of virtual time until a key: none comes.
let rate = 0;   // the floor's frames a second, as the page's refreshes
const programs = {
  [pagePath]: () => pageCpu(browser, tab, page, banner),
  floor: async () => {
    const c = await pageCpu(browser, tab, floor, 'globalThis.frames_put > 30');
    rate = await tab.evaluate('frames_put / performance.now() * 1000');
    return c;
  },
};
for (const other of others) programs[other] = () => pageCpu(browser, tab, url(other), banner);
const cpu = await alternate(+rounds, programs, { from: -1 });
await browser.close();

console.log(`window ${width}x${height}, canvas ${canvas.w}x${canvas.h}; CPU seconds per second, median (min, max)`);
console.log(`the floor page: ${describe(cpu.floor)} (${rate.toFixed(1)} frames a second)`);
for (const p of [pagePath, ...others]) {
  const r = ratios(cpu[p], cpu.floor), { median } = spread(r);
  console.log(`${p}, banner: ${describe(cpu[p])}`);
  console.log(`  x the floor, round by round: ${describe(r, 2)}; ratio of the medians ${(spread(cpu[p]).median / spread(cpu.floor).median).toFixed(2)}` +
              ` (goal: within 1.2; ${median <= 1.2 ? 'met' : 'NOT met'})`);
  if (p !== pagePath) console.log(`  x ${pagePath}, round by round: ${describe(ratios(cpu[p], cpu[pagePath]), 2)}`);
}
