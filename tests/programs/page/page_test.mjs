// The page in a real browser: Debian's Chromium, headless, opens the
// self-contained file from disk (and the folder from a local server); the
// canvas at a fixed frame (?t=S steps virtual time to it) is the native
// frame scaled the same way; a key press ends the banner and the notice is
// on the canvas and in the page as text; the page logs no error. The
// folder opened from disk says it needs a server.
//
//   node page_test.mjs PAGE SITE_DIR WEB_REFERENCE WORK_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launch } from './chromium.mjs';

const [pagePath, siteDir, referencePath, work] = process.argv.slice(2);
for (const file of [pagePath, path.join(siteDir, 'index.html'), referencePath]) {
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: build the vorlanmere_web target`);
}
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
fs.mkdirSync(work, { recursive: true });

function reference(name, args) {
  const dir = path.join(work, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  execFileSync(referencePath, [dir, ...args]);
  return dir;
}

function scaled(dir, seconds, w, h) {
  const b = fs.readFileSync(path.join(dir, `scaled-${seconds}-${w}x${h}.bin`));
  const words = Array.from({ length: 6 }, (_, i) => b.readInt32LE(4 * i));
  return { width: words[0], height: words[1], target: words.slice(2), rgba: b.subarray(24) };
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function expectFrame(page, url, seconds, w, h, dpr) {
  const dir = reference(`frame-${seconds}-${w}x${h}`, ['--until', String(seconds), '--scaled', `${seconds}:${w * dpr}x${h * dpr}`]);
  const want = scaled(dir, seconds, w * dpr, h * dpr);
  await page.size(w, h, dpr);
  await page.open(`${url}?t=${seconds}`);
  await page.until('document.documentElement.dataset.frame !== undefined');
  const got = await page.canvas();
  assert.deepEqual([got.width, got.height], [want.width, want.height], 'the canvas holds the scaled image');
  assert.deepEqual(got.rect, want.target.map((v) => v / dpr), 'the canvas lies over the 4:3 picture');
  const at = firstDifference(got.rgba, want.rgba);
  assert.equal(at, -1, `the canvas differs from the native frame from pixel ${at >> 2} on`);
}

test('from disk: the canvas at a fixed frame is the native frame sharply scaled', async (t) => {
  const page = await browser.page();
  // Mid-banner in a window that is no whole multiple of the picture; the
  // reveal at a device pixel ratio of 2; the DOS screen before the fade.
  for (const [seconds, w, h, dpr] of [[5.25, 1000, 700, 1], [1.6, 640, 400, 2], [0.3, 1100, 900, 1]]) {
    await t.test(`${seconds} s at ${w}x${h}, ratio ${dpr}`, () => expectFrame(page, pageUrl, seconds, w, h, dpr));
  }
  assert.deepEqual(page.problems, []);
});

test('from a web server: the folder plays the same', async () => {
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://x').pathname) || 'index.html';
    const file = path.join(siteDir, name);
    if (!fs.existsSync(file)) return res.writeHead(404).end();
    const type = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm' }[name.split('.').pop()];
    res.writeHead(200, { 'content-type': type }).end(fs.readFileSync(file));
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  try {
    const page = await browser.page();
    await expectFrame(page, `http://127.0.0.1:${server.address().port}/`, 4.4, 800, 600, 1);
    assert.deepEqual(page.problems, []);
  } finally {
    server.close();
  }
});

test('while the banner plays, the canvas holds all of the image the module made', async () => {
  // The page puts only the bands of rows that changed; a band left out
  // (the eye colours change rows all down the picture) stays wrong on the
  // canvas until those rows change again. Read in one task, between two
  // animation frames, the canvas and the module's image must be the same.
  const page = await browser.page();
  await page.size(1000, 700, 1);
  await page.open(pageUrl);
  await page.until('globalThis.vorlanmere && vorlanmere.exports.seconds() > 3.6');
  for (let look = 0; look < 6; ++look) {
    await new Promise((r) => setTimeout(r, 170));
    const differing = await page.evaluate(`(() => {
      const c = document.getElementById('screen'), x = vorlanmere.exports;
      const copy = new OffscreenCanvas(c.width, c.height).getContext('2d', { willReadFrequently: true });
      copy.drawImage(c, 0, 0);
      const shown = copy.getImageData(0, 0, c.width, c.height).data;
      const made = vorlanmere.bytes(x.image(), c.width * c.height * 4);
      let rows = 0;
      for (let y = 0; y < c.height; ++y) {
        for (let i = y * c.width * 4; i < (y + 1) * c.width * 4; ++i) if (shown[i] !== made[i]) { ++rows; break; }
      }
      return [rows, x.seconds()];
    })()`);
    assert.equal(differing[0], 0, `rows of the canvas not as the module's image at ${differing[1].toFixed(2)} s`);
  }
  assert.deepEqual(page.problems, []);
});

test('a key press ends the banner; the notice is on the canvas and as text', async () => {
  const w = 640, h = 480;
  // After the advert the screen differs only by the cursor's and the
  // blink's phase: the canvas must be one of a whole cycle of frames.
  const frames = Array.from({ length: 32 }, (_, i) => (12 + i / 70).toFixed(4));
  const dir = reference('notice', ['--until', '12.5', '--key', '5:0x1e61', ...frames.flatMap((s) => ['--scaled', `${s}:${w}x${h}`])]);
  const digest = (b) => crypto.createHash('sha256').update(b).digest('hex');
  const endings = new Set(frames.map((s) => digest(scaled(dir, s, w, h).rgba)));
  const screen = fs.readFileSync(path.join(dir, 'screen.txt'), 'utf8');

  const page = await browser.page();
  await page.size(w, h, 1);
  await page.open(pageUrl);
  await page.until('globalThis.vorlanmere && vorlanmere.exports.seconds() > 4');
  assert.equal(await page.evaluate('document.getElementById("notice").hidden'), true, 'no notice during the banner');
  await page.key('KeyA', 'a', 65);
  await page.until('!document.getElementById("notice").hidden', 30);
  assert.equal(await page.evaluate('document.getElementById("notice").textContent'), screen);
  assert.match(screen, /212\.555\.0147/);
  const got = await page.canvas();
  assert.ok(endings.has(digest(got.rgba)), 'the canvas shows the closing screen as the native PC does');
  // The text can be selected and copied.
  const selected = await page.evaluate(`(() => {
    const n = document.getElementById('notice');
    getSelection().selectAllChildren(n);
    return getSelection().toString();
  })()`);
  assert.match(selected, /212\.555\.0147/);
  assert.deepEqual(page.problems, []);
});

test('a click is Enter: it ends the banner too', async () => {
  const page = await browser.page();
  await page.size(800, 600, 1);
  await page.open(pageUrl);
  await page.until('globalThis.vorlanmere && vorlanmere.exports.seconds() > 3.6');
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.call('Input.dispatchMouseEvent', { type, x: 400, y: 300, button: 'left', clickCount: 1 });
  await page.until('!document.getElementById("notice").hidden', 30);
  assert.match(await page.evaluate('document.getElementById("notice").textContent'), /212\.555\.0147/);
  assert.deepEqual(page.problems, []);
});

// Last: the tab keeps the browser's log of the refused script for later pages.
test('the folder opened from disk says it needs a web server', async () => {
  const page = await browser.page();
  await page.open(pathToFileURL(path.resolve(siteDir, 'index.html')).href);
  await page.until('!document.getElementById("trouble").hidden', 10);
  assert.match(await page.evaluate('document.getElementById("trouble").textContent'), /^This page plays from a web server/);
});
