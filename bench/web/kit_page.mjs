// The kit's page's costs, in one run of one headless Chromium:
// - its size and its module's (goal: the page at most 600 KB);
// - choosing a 4000 x 3000 JPEG to the preview playing its picture (goal:
//   under 1 s), against the browser decoding that JPEG alone
//   (createImageBitmap) in the same page;
// - a text edit to the preview showing it (goal: under 100 ms), against
//   the advert's module started alone on the same board (instantiated,
//   run to its first frame) in the same page;
// - Chromium's CPU per second while the preview plays, against the
//   advert's own page (vorlanmere.html) playing, alternately, three rounds
//   of ten seconds each (goal: within 1.2x). CPU is the nanoseconds on a
//   CPU of every thread of the browser and its processes
//   (bench/common/runs.mjs), per second.
// Each figure is the median of its rounds with their min and max; a
// ratio is taken round by round.
//
//   node kit_page.mjs KIT_PAGE KIT_WASM ADVERT_PAGE
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from '../../tests/programs/page/chromium.mjs';
import { describe, ratios } from '../common/runs.mjs';
import { pageCpu } from './process_cpu.mjs';

const [kitPath, kitWasm, advertPath] = process.argv.slice(2);
const kitUrl = pathToFileURL(path.resolve(kitPath)).href;
const advertUrl = pathToFileURL(path.resolve(advertPath)).href;

const kb = (n) => `${(n / 1024).toFixed(0)} KB (${n} bytes)`;
console.log(`kit.html ${kb(fs.statSync(kitPath).size)} (goal: at most 600 KB); kit.wasm ${kb(fs.statSync(kitWasm).size)}`);

const browser = await launch({ width: 1280, height: 720 });
const tab = await browser.page();
await tab.size(1280, 720);
await tab.open(kitUrl);
await tab.until("document.documentElement.dataset.ready === 'true' && globalThis.kitPreview");

// A 4000 x 3000 photograph-like JPEG (noise over gradients), made here.
const photo = path.join(fs.mkdtempSync('/tmp/kit-bench-'), 'photo.jpg');
const jpeg = await tab.evaluate(`(async () => {
  const c = new OffscreenCanvas(4000, 3000), g = c.getContext('2d');
  const sky = g.createLinearGradient(0, 0, 4000, 3000);
  sky.addColorStop(0, '#234'); sky.addColorStop(0.5, '#c84'); sky.addColorStop(1, '#153');
  g.fillStyle = sky; g.fillRect(0, 0, 4000, 3000);
  const d = g.getImageData(0, 0, 4000, 3000);
  let s = 1;
  for (let i = 0; i < d.data.length; i += 4) { s = (s * 1103515245 + 12345) >>> 0; const n = (s >>> 24) - 128; d.data[i] += n >> 2; d.data[i + 1] += n >> 2; d.data[i + 2] += n >> 2; }
  g.putImageData(d, 0, 0);
  const b = new Uint8Array(await (await c.convertToBlob({ type: 'image/jpeg', quality: 0.9 })).arrayBuffer());
  let t = '';
  for (let i = 0; i < b.length; i += 0x8000) t += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
  return btoa(t);
})()`);
fs.writeFileSync(photo, Buffer.from(jpeg, 'base64'));
const { root } = await tab.call('DOM.getDocument');
const { nodeId } = await tab.call('DOM.querySelector', { nodeId: root.nodeId, selector: '#picture-file' });

const choose = [], decode = [];
for (let round = -1; round < 5; ++round) {
  const before = await tab.evaluate('kitTimes.played');
  await tab.call('DOM.setFileInputFiles', { nodeId, files: [photo] });
  await tab.until(`kitTimes.played > ${before} && kitTimes.chosen > ${before}`);
  const t = await tab.evaluate('kitTimes.played - kitTimes.chosen');
  const d = await tab.evaluate(`(async () => { const f = document.getElementById('picture-file').files[0];
    const t0 = performance.now(); const b = await createImageBitmap(f, { imageOrientation: 'from-image' });
    const t = performance.now() - t0; b.close(); return t; })()`);
  if (round >= 0) { choose.push(t); decode.push(d); }
  // Another file next round: the input fires no change for the same one.
  await tab.evaluate(`document.getElementById('picture-file').value = ''`);
}

const edit = [], start = [];
for (let round = -2; round < 10; ++round) {
  const t = await tab.evaluate(`new Promise((resolve) => {
    const e = document.getElementById('notice-3'), t0 = performance.now();
    e.value = e.value.endsWith('!') ? e.value.slice(0, -1) : e.value + '!';
    e.dispatchEvent(new Event('input'));
    (function wait() { if (kitTimes.played > t0) resolve(kitTimes.played - t0); else setTimeout(wait, 1); })();
  })`);
  const s = await tab.evaluate(`(async () => { const t0 = performance.now();
    const pc = await kitTimes.load(kitTimes.module, kitTimes.board); pc.runTo({ frame: 0 }); return performance.now() - t0; })()`);
  if (round >= 0) { edit.push(t); start.push(s); }
}

const cpu = (url, ready) => pageCpu(browser, tab, url, ready);
const ours = [], theirs = [];
for (let round = 0; round < 3; ++round) {
  ours.push(await cpu(kitUrl, 'globalThis.kitPreview && kitPreview.exports.seconds() > 3.5'));
  theirs.push(await cpu(advertUrl, 'globalThis.vorlanmere && vorlanmere.exports.seconds() > 3.5'));
}
await browser.close();
fs.rmSync(path.dirname(photo), { recursive: true, force: true });

const ms = (v) => `${v.toFixed(1)} ms`;
console.log(`4000 x 3000 JPEG chosen to preview playing: ${describe(choose, 1, ' ms')} (rounds: ${choose.map(ms).join(', ')}); ` +
            `the browser's decoding alone: ${describe(decode, 1, ' ms')}; ratio round by round ${describe(ratios(choose, decode), 2)} (goal: under 1 s)`);
console.log(`text edit to preview showing it: ${describe(edit, 1, ' ms')} (rounds: ${edit.map(ms).join(', ')}); ` +
            `the advert's module started alone: ${describe(start, 1, ' ms')}; ratio round by round ${describe(ratios(edit, start), 2)} (goal: under 100 ms)`);
console.log(`CPU seconds per second: the kit's preview ${describe(ours)}; the advert's page ${describe(theirs)}; ` +
            `ratio round by round ${describe(ratios(ours, theirs), 2)} (goal: within 1.2)`);
