// The kit page's GIF of the advert against vorlanmere-record natively, in
// one run: the page's starting board (its folder downloaded as the .zip)
// recorded five times by the page (the button's click to the GIF's bytes
// in the page, the worker started afresh each time: kitTimes.gif) and
// five times by `vorlanmere-record --no-progress --board FOLDER --gif
// FILE` (the process's wall time); the medians and their ratio, and
// whether the bytes are the same.
//
//   node kit_gif.mjs KIT_PAGE RECORDER
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from '../../tests/programs/page/chromium.mjs';

const [kitPath, recorder] = process.argv.slice(2);
const work = fs.mkdtempSync('/tmp/kit-gif-bench-');
const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];

const browser = await launch({ width: 1280, height: 720 });
const tab = await browser.page();
await tab.call('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: work });
await tab.open(pathToFileURL(path.resolve(kitPath)).href);
await tab.until("document.documentElement.dataset.ready === 'true' && globalThis.kitPreview");

async function downloaded(button, name) {
  const file = path.join(work, name);
  fs.rmSync(file, { force: true });
  await tab.evaluate(`document.getElementById('${button}').click()`);
  while (!fs.existsSync(file)) await new Promise((r) => setTimeout(r, 20));
  await new Promise((r) => setTimeout(r, 200));
  return file;
}

const zip = await downloaded('download-zip', 'vorlanmere.zip');
execFileSync('unzip', ['-q', '-o', '-d', work, zip]);
const folder = path.join(work, 'vorlanmere');

const page = [];
let pageGif;
for (let round = 0; round < 5; ++round) {
  pageGif = fs.readFileSync(await downloaded('download-gif', 'vorlanmere.gif'));
  page.push(await tab.evaluate('kitTimes.gif'));
}
await browser.close();

const native = [];
const nativeGif = path.join(work, 'native.gif');
for (let round = 0; round < 5; ++round) {
  const start = performance.now();
  execFileSync(recorder, ['--no-progress', '--board', folder, '--gif', nativeGif]);
  native.push(performance.now() - start);
}
const rounds = (v) => v.map((t) => t.toFixed(0)).join(', ');
console.log(`the page's GIF: ${median(page).toFixed(0)} ms (rounds: ${rounds(page)} ms)`);
console.log(`vorlanmere-record --board ${folder} --gif: ${median(native).toFixed(0)} ms (rounds: ${rounds(native)} ms)`);
console.log(`ratio ${(median(page) / median(native)).toFixed(2)}; ${pageGif.length} bytes, ` +
            `${pageGif.equals(fs.readFileSync(nativeGif)) ? 'the same bytes' : 'NOT the same bytes'}`);
fs.rmSync(work, { recursive: true, force: true });
