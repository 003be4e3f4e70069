// A screenshot of the page in headless Chromium, for the documentation:
//   node screenshot.mjs PAGE OUT.png [SECONDS WIDTH HEIGHT]
// The page plays in real time until SECONDS of virtual time have passed.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from './chromium.mjs';

const [pagePath, out, seconds = '5', width = '1280', height = '800'] = process.argv.slice(2);
const browser = await launch({ width: +width, height: +height });
try {
  const page = await browser.page();
  await page.size(+width, +height, 1);
  await page.open(pathToFileURL(path.resolve(pagePath)).href);
  await page.until(`globalThis.vorlanmere && vorlanmere.exports.seconds() > ${+seconds}`, 60);
  const pace = await page.evaluate('vorlanmere.exports.shown_frame() / (performance.now() / 1000)');
  const shot = await page.call('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(out, Buffer.from(shot.data, 'base64'));
  console.log(`${out}: at ${seconds} s of virtual time, ${pace.toFixed(1)} frames a second since the page opened`);
  if (page.problems.length) console.log(page.problems);
} finally {
  await browser.close();
}
