// A screenshot of the kit's page in use, for the documentation: IMAGE
// chosen, a board's texts typed, big eyes clicked at EYES (x,y in the
// picture's pixels), the preview played to SECONDS of virtual time. With
// --exe DIR the page's MS-DOS program is downloaded into DIR as well.
//   node kit_screenshot.mjs [--exe DIR] KIT_PAGE IMAGE OUT.png [SECONDS EYES...]
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from '../page/chromium.mjs';

const args = process.argv.slice(2);
const exeDir = args[0] === '--exe' ? path.resolve(args.splice(0, 2)[1]) : null;
const [pagePath, image, out, seconds = '8', ...eyes] = args;
const browser = await launch({ width: 1280, height: 720 });
try {
  const page = await browser.page();
  await page.size(1280, 720, 1);
  await page.open(pathToFileURL(path.resolve(pagePath)).href);
  await page.until("document.documentElement.dataset.ready === 'true' && globalThis.kitPreview");
  const { root } = await page.call('DOM.getDocument');
  const { nodeId } = await page.call('DOM.querySelector', { nodeId: root.nodeId, selector: '#picture-file' });
  const before = await page.evaluate('kitTimes.played');
  await page.call('DOM.setFileInputFiles', { nodeId, files: [path.resolve(image)] });
  await page.until(`kitTimes.played > ${before}`);
  const type = async (id, text) => {
    await page.evaluate(`(() => { const e = document.getElementById('${id}'); e.focus(); e.select(); })()`);
    await page.call('Input.insertText', { text });
  };
  await type('banner', 'Pinehollow\nSysOp: Maren Oskett\nOpen every night 22-06\nFiles, doors and echo mail\n[555]010.2215');
  await type('notice-1', '│▌█  Pinehollow  █▐│');
  await type('notice-2', '│▌█ 555.010.2215 █▐│');
  await type('notice-3', 'Advert made in the kit\'s page');
  await type('title', 'Pinehollow BBS');
  await type('program', 'PINEHOLL');
  await page.evaluate(`document.querySelector('input[name=click][value=big]').click()`);
  await page.evaluate('window.scrollTo(0, 0)');
  for (const eye of eyes) {
    const [ex, ey] = eye.split(',').map(Number);
    const [x, y] = await page.evaluate(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
      return [r.x + r.width * ${(ex + 0.5) / 320}, r.y + r.height * ${(ey + 0.5) / 200}]; })()`);
    for (const t of ['mousePressed', 'mouseReleased'])
      await page.call('Input.dispatchMouseEvent', { type: t, x, y, button: 'left', clickCount: 1 });
  }
  await page.evaluate('window.scrollTo(0, 0)');
  await page.until(`kitPreview.exports.seconds() > ${Number(seconds)}`, 60);
  const shot = await page.call('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(out, Buffer.from(shot.data, 'base64'));
  if (exeDir) {
    fs.mkdirSync(exeDir, { recursive: true });
    await page.call('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: exeDir });
    const name = await page.evaluate(`document.getElementById('download-exe').textContent`);
    await page.evaluate(`document.getElementById('download-exe').click()`);
    await page.until(`document.getElementById('status').textContent.startsWith('${name} is downloaded')`);
    const file = path.join(exeDir, name);
    for (let end = Date.now() + 20000; !fs.existsSync(file); await new Promise((r) => setTimeout(r, 50)))
      if (Date.now() > end) throw new Error(`${name} was not downloaded`);
  }
  if (page.problems.length) throw new Error(page.problems.join('\n'));
} finally {
  await browser.close();
}
