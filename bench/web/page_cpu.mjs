// Chromium's CPU per second of banner: the self-contained page against
// the minimal page (minimal.html, a 320 x 200 image put on a canvas every
// frame), in one run of one headless Chromium, alternately, three rounds
// of ten seconds each. CPU is the user and system time of the browser and
// all its processes (/proc), per second of wall time. Goal: within 1.2x.
//
//   node page_cpu.mjs PAGE [WIDTH HEIGHT]
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launch } from '../../tests/programs/page/chromium.mjs';
import { pageCpu } from './process_cpu.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [pagePath, width = '1280', height = '960'] = process.argv.slice(2);
const page = pathToFileURL(path.resolve(pagePath)).href;
const minimal = pathToFileURL(path.join(here, 'minimal.html')).href;

const browser = await launch({ width: +width, height: +height });
const tab = await browser.page();

const measure = (url, ready) => pageCpu(browser, tab, url, ready);

const ours = [], theirs = [];
for (let round = 0; round < 3; ++round) {
  // The banner runs from 3.3 s of virtual time until a key: none comes.
  ours.push(await measure(page, 'globalThis.vorlanmere && vorlanmere.exports.seconds() > 3.5'));
  theirs.push(await measure(minimal, 'globalThis.frames_put > 30'));
}
const frames = await tab.evaluate('globalThis.frames_put');
await browser.close();
const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
const f = (v) => v.toFixed(3);
console.log(`window ${width}x${height}; CPU seconds per second`);
console.log(`the page, banner: ${f(median(ours))} (rounds: ${ours.map(f).join(' ')})`);
console.log(`minimal page:     ${f(median(theirs))} (rounds: ${theirs.map(f).join(' ')}; ${frames} frames in its last 11 s)`);
console.log(`ratio: ${(median(ours) / median(theirs)).toFixed(2)} (goal: within 1.2)`);
