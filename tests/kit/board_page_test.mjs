// A page `vorlanmere-kit build` wrote, in headless Chromium: it plays, its
// title is the board's as typed, a key ends the banner and the notice on
// the page is the board's; the page logs no error.
//
//   node board_page_test.mjs PAGE TITLE NOTICE_TEXT
// Exit status 77 (skipped) when Chromium is missing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { chromiumPath, launch } from '../programs/page/chromium.mjs';

const [pagePath, title, noticeText] = process.argv.slice(2);
if (!fs.existsSync(chromiumPath)) {
  console.log('Chromium is missing');
  process.exit(77);
}
const browser = await launch();
try {
  const page = await browser.page();
  await page.size(640, 480, 1);
  await page.open(pathToFileURL(path.resolve(pagePath)).href);
  await page.until('globalThis.vorlanmere && vorlanmere.exports.seconds() > 4');
  assert.equal(await page.evaluate('document.title'), title, 'the page is titled as board.txt says');
  assert.equal(await page.evaluate('document.getElementById("screen").getAttribute("aria-label")'),
               `The ${title} advert on a PC screen`);
  await page.key('KeyA', 'a', 65);
  await page.until('!document.getElementById("notice").hidden', 30);
  const notice = await page.evaluate('document.getElementById("notice").textContent');
  assert.ok(notice.includes(noticeText), `the notice names the board: ${notice}`);
  assert.deepEqual(page.problems, []);
  console.log(`${pagePath}: plays; titled "${title}"; its notice: ${notice.split('\n').slice(0, 2).join(' / ')}`);
} finally {
  await browser.close();
}
