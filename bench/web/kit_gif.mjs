// The kit page's GIF of the advert against vorlanmere-record natively, in
// one run: the page's starting board (its folder downloaded as the .zip)
// recorded by the page (the button's click to the GIF's bytes in the
// page, the worker started afresh each time: kitTimes.gif) and by
// `vorlanmere-record --no-progress --board FOLDER --gif FILE` (the
// process's wall time), alternately, ROUNDS rounds (5) after one of
// warming up. The page codes the GIF on its worker's one thread; the
// recorder on as many as the machine has, so the baseline is the
// recorder held to one CPU (taskset, the idlest CPU at the time), with
// the recorder on every CPU beside it. Medians with min and max, the
// ratio run by run, and whether the bytes are the same.
//
//   node kit_gif.mjs KIT_PAGE RECORDER [ROUNDS]
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from '../../tests/programs/page/chromium.mjs';
import { alternate, checked, describe, ratios, sleep } from '../common/runs.mjs';

const [kitPath, recorder, rounds = '5'] = process.argv.slice(2);
const work = fs.mkdtempSync('/tmp/kit-gif-bench-');

const browser = await launch({ width: 1280, height: 720 });
const tab = await browser.page();
await tab.call('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: work });
await tab.open(pathToFileURL(path.resolve(kitPath)).href);
await tab.until("document.documentElement.dataset.ready === 'true' && globalThis.kitPreview");

async function downloaded(button, name) {
  const file = path.join(work, name);
  fs.rmSync(file, { force: true });
  await tab.evaluate(`document.getElementById('${button}').click()`);
  while (!fs.existsSync(file)) await sleep(0.02);
  await sleep(0.2);
  return file;
}

const zip = await downloaded('download-zip', 'vorlanmere.zip');
checked('unzip', ['-q', '-o', '-d', work, zip]);
const folder = path.join(work, 'vorlanmere');

// The CPU that was idlest over a tenth of a second (/proc/stat).
async function idlestCpu() {
  const idle = () => new Map(fs.readFileSync('/proc/stat', 'utf8').split('\n').filter((l) => /^cpu\d/.test(l))
    .map((l) => { const f = l.split(/\s+/); return [f[0].slice(3), +f[4] + +f[5]]; }));
  const a = idle();
  await sleep(0.1);
  const b = idle();
  return [...b].sort((x, y) => (y[1] - a.get(y[0])) - (x[1] - a.get(x[0])))[0][0];
}

const nativeGif = path.join(work, 'native.gif');
async function native(oneCpu) {
  const args = ['--no-progress', '--board', folder, '--gif', nativeGif];
  const [program, all] = oneCpu ? ['taskset', ['-c', await idlestCpu(), recorder, ...args]] : [recorder, args];
  const start = performance.now();
  checked(program, all);
  return performance.now() - start;
}

let pageGif;
const ms = await alternate(+rounds, {
  page: async () => {
    pageGif = fs.readFileSync(await downloaded('download-gif', 'vorlanmere.gif'));
    return tab.evaluate('kitTimes.gif');
  },
  oneCpu: () => native(true),
  everyCpu: () => native(false),
}, { from: -1 });
await browser.close();

console.log(`the page's GIF (its worker's one thread): ${describe(ms.page, 0, ' ms')}`);
console.log(`vorlanmere-record --board FOLDER --gif, held to one CPU (the baseline): ${describe(ms.oneCpu, 0, ' ms')}`);
console.log(`vorlanmere-record --board FOLDER --gif, every CPU: ${describe(ms.everyCpu, 0, ' ms')}`);
console.log(`ratio run by run: the page / one CPU ${describe(ratios(ms.page, ms.oneCpu), 2)}; ` +
            `the page / every CPU ${describe(ratios(ms.page, ms.everyCpu), 2)}`);
console.log(`${pageGif.length} bytes, ${pageGif.equals(fs.readFileSync(nativeGif)) ? 'the same bytes' : 'NOT the same bytes'}`);
fs.rmSync(work, { recursive: true, force: true });
