// The kit's page in a real browser, from disk: a JPEG stored sideways
// with its EXIF orientation is chosen through the file input, the texts
// are typed, an eye is placed by a click; the preview plays the board the
// command-line kit makes of the downloaded folder, frame for frame; a
// banner letter past the ROM font's 128 brings the checker's message and
// keeps the downloads off until it is put right; the downloads are what
// the build's own tools write from that folder, byte for byte (the GIF,
// made in a worker, is vorlanmere-record's of that folder); the page logs
// no error and asks for nothing but itself. It starts as a new folder
// starts, its texts marked; it is worked by keyboard alone, with the
// preview holding no focus, and on a phone in the order of the work; the
// folder it downloads opens in it again to the same downloads, and a
// reload keeps the work. KIT_PAGE is the one file
// (kit.html, opened from disk) or the served folder (kit/, from a local
// server), which asks for its own files and nothing else.
//
//   node kit_page_test.mjs KIT_PAGE WORK_DIR KIT BOARD_DATA WRITE_EXE EXE_TEMPLATE PLAYER_WASM RECORDER
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

import { launch } from '../page/chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const script = fs.readFileSync(path.join(here, '../../../src/feature/player/player.js'));
const { load } = await import(`data:text/javascript;base64,${script.toString('base64')}`);

const [pagePath, work, kitPath, boardData, playerWasm, recorder] = process.argv.slice(2);
const served = fs.statSync(pagePath).isDirectory();
const server = served ? await serve(pagePath) : null;
const pageUrl = served ? `http://127.0.0.1:${server.address().port}/` : pathToFileURL(path.resolve(pagePath)).href;
fs.rmSync(work, { recursive: true, force: true });
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads, { recursive: true });

// A JPEG's APP1 segment holding only an EXIF orientation (TIFF, big-endian).
function exifOrientation(n) {
  const tiff = Buffer.from([0x4d, 0x4d, 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, n, 0, 0, 0, 0, 0, 0]);
  const body = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const head = Buffer.from([0xff, 0xe1, 0, 0]);
  head.writeUInt16BE(body.length + 2, 2);
  return Buffer.concat([head, body]);
}

// The folder's files, as a static host serves them.
async function serve(folder) {
  const types = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm' };
  const server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://x').pathname) || 'index.html';
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) return res.writeHead(404).end();
    res.writeHead(200, { 'content-type': types[name.split('.').pop()] ?? 'application/octet-stream' })
      .end(fs.readFileSync(file));
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return server;
}

let browser, page;
const requests = [];
before(async () => {
  browser = await launch({ width: 1280, height: 720 });
  page = await browser.page();
  browser.on((m) => { if (m.method === 'Network.requestWillBeSent') requests.push(m.params.request.url); });
  await page.call('Network.enable');
  await page.call('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.size(1280, 720);
  await page.open(pageUrl);
  await page.until("document.documentElement.dataset.ready === 'true'");
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function typeInto(id, text) {
  await page.evaluate(`(() => { const e = document.getElementById('${id}'); e.focus(); e.select(); })()`);
  await page.call('Input.insertText', { text });
}

async function clickAt(selector, fx, fy) {
  const [x, y] = await page.evaluate(`(() => { const e = document.querySelector('${selector}');
    e.scrollIntoView({ block: 'center' }); const r = e.getBoundingClientRect();
    return [r.x + r.width * ${fx}, r.y + r.height * ${fy}]; })()`);
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.call('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
}

async function download(button, name, seconds = 20, folder = downloads) {
  const file = path.join(folder, name);
  fs.rmSync(file, { force: true });
  await page.evaluate(`document.getElementById('${button}').click()`);
  const end = Date.now() + seconds * 1000;
  while (!fs.existsSync(file)) {
    if (Date.now() > end) throw new Error(`${name} was not downloaded`);
    await new Promise((r) => setTimeout(r, 50));
  }
  await new Promise((r) => setTimeout(r, 200));
  return fs.readFileSync(file);
}

// A file chosen through the file input (from disk) or dropped on the page
// (served: a file set into the input by the browser's remote control is
// not granted to a served page's renderer, which the browser then stops).
async function choose(file) {
  if (served) {
    const [x, y] = await page.evaluate(`(() => { const e = document.getElementById('frame-view');
      e.scrollIntoView({ block: 'center' }); const r = e.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2]; })()`);
    const data = { items: [], files: [path.resolve(file)], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop']) await page.call('Input.dispatchDragEvent', { type, x, y, data });
  } else {
    const { root } = await page.call('DOM.getDocument');
    const { nodeId } = await page.call('DOM.querySelector', { nodeId: root.nodeId, selector: '#picture-file' });
    await page.call('DOM.setFileInputFiles', { nodeId, files: [file] });
  }
}

const messages = (id) => page.evaluate(`[...document.querySelectorAll('#messages-${id} li')].map((l) => l.textContent)`);
const disabled = () => page.evaluate(`['download-exe', 'download-page', 'download-zip', 'download-gif',
  'download-notice-screen', 'download-picture-screen'].map((id) => document.getElementById(id).disabled)`);

// The board's frame `frame` as the advert's module plays the board image
// the build's tool makes of `folder`: 320 x 200, 0x00RRGGBB.
async function cliFrame(folder, frame) {
  const image = path.join(work, `${path.basename(folder)}.board`);
  execFileSync(boardData, ['image', folder, image]);
  const pc = await load(fs.readFileSync(playerWasm), new Uint8Array(fs.readFileSync(image)));
  pc.runTo({ frame: 0 });
  pc.runTo({ frame });
  assert.equal(pc.exports.shown_frame(), frame);
  return pc.source();
}

const banner = 'HELLO FROM THE KIT PAGE\nCALL US TONIGHT';
const fieldIds = ['banner', 'notice-1', 'notice-2', 'notice-3', 'title', 'program'];
const fields = () => page.evaluate(`Object.fromEntries(${JSON.stringify(fieldIds)}.map((id) => [id, document.getElementById(id).value]))`);

test('the page starts as vorlanmere-kit new starts a folder: its texts marked, the downloads waiting for them', async () => {
  const fresh = path.join(work, 'new');
  execFileSync(kitPath, ['new', fresh]);
  const file = (name) => fs.readFileSync(path.join(fresh, name), 'utf8');
  const notice = file('notice.txt').split('\n');
  const names = Object.fromEntries(file('board.txt').split('\n').map((l) => /^(title|program) = (.*)$/.exec(l)).filter(Boolean)
    .map((m) => [m[1], m[2]]));
  assert.deepEqual(await fields(), { banner: file('banner.txt').replace(/\n$/, ''), 'notice-1': notice[0], 'notice-2': notice[1],
    'notice-3': notice[2], title: names.title, program: names.program });
  assert.match(names.title, /^<<.*>>$/);
  assert.deepEqual(await disabled(), [true, true, true, true, true, true]);
  assert.match(await page.evaluate(`document.getElementById('status').textContent`), /between << and >>, and remove the marks/);
  // The notes of a marked banner said once, with how many more lines.
  const lines = file('banner.txt').trim().split('\n').length;
  assert.deepEqual(await messages('banner'), [`line 1, column 1 and ${lines - 1} more: note: still marked for replacing: ` +
    'write your board\'s own text in place of the one between << and >>']);
});
let zipFolder;

test('a sideways JPEG, typed texts and a clicked eye play as the command-line kit plays the downloaded folder', async () => {
  // Upright the image is red above blue, 400 x 300; stored turned a
  // quarter to the left (red on the left), with orientation 6 to turn it back.
  const stored = await page.evaluate(`(() => {
    const c = document.createElement('canvas'); c.width = 300; c.height = 400;
    const g = c.getContext('2d');
    g.fillStyle = '#d02020'; g.fillRect(0, 0, 150, 400);
    g.fillStyle = '#2040d0'; g.fillRect(150, 0, 150, 400);
    return c.toDataURL('image/jpeg', 0.95).split(',')[1];
  })()`);
  const jpeg = Buffer.from(stored, 'base64');
  const photo = path.join(work, 'sideways.jpg');
  fs.writeFileSync(photo, Buffer.concat([jpeg.subarray(0, 2), exifOrientation(6), jpeg.subarray(2)]));
  await choose(photo);
  await page.until(`(() => { const p = kit && document.getElementById('frame-view'); return p && window.kitPreview; })()`);

  await typeInto('banner', banner);
  await typeInto('notice-1', '| KIT PAGE |');
  await typeInto('notice-2', '| 555 0100 |');
  await typeInto('notice-3', 'Made in a browser');
  await typeInto('title', 'Kit Page BBS');
  await typeInto('program', 'KITPAGE');
  await clickAt('#screen', 100 / 320, 100 / 200);
  assert.match(await page.evaluate(`document.querySelector('#eye-list li')?.textContent ?? ''`), /small at \(100, 100\)/);
  assert.deepEqual(await disabled(), [false, false, false, false, false, false]);

  // 6 s of the advert playing: the banner runs over the picture.
  await page.until('window.kitPreview.exports.seconds() > 6.5', 30);
  const shown = await page.evaluate(`(() => { const p = window.kitPreview; const s = p.source();
    const d = new Uint8Array(s.pixels.buffer); let t = '';
    for (let i = 0; i < d.length; i += 0x8000) t += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { frame: p.exports.shown_frame(), width: s.width, pixels: btoa(t) }; })()`);
  const pixels = new Uint32Array(new Uint8Array(Buffer.from(shown.pixels, 'base64')).buffer);
  assert.equal(shown.width, 320);
  const colour = (x, y) => { const v = pixels[y * 320 + x]; return [(v >> 16) & 255, (v >> 8) & 255, v & 255]; };
  for (const [x, y, red] of [[40, 60, true], [280, 60, true], [40, 170, false], [280, 170, false]]) {
    const [r, , b] = colour(x, y);
    assert.ok(red ? r > 2 * b : b > 2 * r, `upright: (${x}, ${y}) is ${red ? 'red' : 'blue'}, not ${colour(x, y)}`);
  }

  const zip = await download('download-zip', 'kit-page.zip');
  execFileSync('unzip', ['-q', '-o', '-d', work, path.join(downloads, 'kit-page.zip')]);
  zipFolder = path.join(work, 'kit-page');
  assert.ok(zip.length > 0);
  assert.equal(fs.readFileSync(path.join(zipFolder, 'banner.txt'), 'utf8'), banner + '\n');
  assert.equal(fs.readFileSync(path.join(zipFolder, 'eyes.txt'), 'utf8'), 'small 100 100\n');
  execFileSync(kitPath, ['check', zipFolder]);

  const cli = await cliFrame(zipFolder, shown.frame);
  assert.ok(Buffer.from(cli.pixels.buffer).equals(Buffer.from(pixels.buffer)),
    'the preview shows the frame the command-line kit plays from the downloaded folder');
  // The last change (the eye) played the board from the reveal: from the
  // frame in which the program set mode 13h, as the recorder's timeline
  // of the folder tells it.
  const timeline = execFileSync(recorder, ['--no-progress', '--board', zipFolder, '--timeline', '-', '--to', '2'])
    .toString().trim().split('\n').map((line) => JSON.parse(line));
  const modeSet = timeline.find((e) => e.event === 'mode_set' && e.mode === '13h');
  assert.equal(await page.evaluate('kitTimes.from'), modeSet.frame, 'the preview started at the reveal');
  // With another banner the band differs and nothing else does: what runs is the typed text.
  const other = path.join(work, 'other');
  fs.cpSync(zipFolder, other, { recursive: true });
  fs.writeFileSync(path.join(other, 'banner.txt'), 'SOMETHING ELSE ENTIRELY\nCALL US TONIGHT\n');
  const otherFrame = (await cliFrame(other, shown.frame)).pixels;
  const rows = (p, first, last) => Buffer.from(p.buffer).subarray(first * 1280, (last + 1) * 1280);
  assert.ok(!rows(otherFrame, 19, 26).equals(rows(pixels, 19, 26)), 'the band shows the typed banner');
  assert.ok(rows(otherFrame, 30, 199).equals(rows(pixels, 30, 199)), 'only the band differs');
});

test('the downloads are what vorlanmere-kit build writes from the downloaded folder, byte for byte', async () => {
  assert.ok(zipFolder, 'the folder was downloaded');
  const built = path.join(work, 'built');
  // The screens' records dated as the page dates them, today.
  execFileSync(kitPath, ['build', zipFolder, '-o', built],
    { env: { ...process.env, SOURCE_DATE_EPOCH: String(Math.floor(Date.now() / 1000)) } });
  const board = await download('download-page', 'kit-page.html');
  assert.ok(board.equals(fs.readFileSync(path.join(built, 'kit-page.html'))), 'the board\'s page equals the kit\'s');
  assert.match(board.toString(), /<title>Kit Page BBS<\/title>/);
  const exe = await download('download-exe', 'KITPAGE.EXE');
  assert.ok(exe.equals(fs.readFileSync(path.join(built, 'KITPAGE.EXE'))), 'KITPAGE.EXE equals the kit\'s');
  for (const [button, name] of [['download-notice-screen', 'NOTICE.ANS'], ['download-picture-screen', 'PICTURE.ANS']]) {
    const screen = await download(button, name);
    assert.ok(screen.equals(fs.readFileSync(path.join(built, name))), `${name} equals the kit's`);
  }
});

test('the GIF is the one vorlanmere-record writes from the downloaded folder, and a cancel downloads nothing', async () => {
  assert.ok(zipFolder, 'the folder was downloaded');
  const gif = await download('download-gif', 'kit-page.gif', 120);
  const info = execFileSync('gifsicle', ['--info', path.join(downloads, 'kit-page.gif')]).toString();
  assert.match(info, /logical screen 640x480/);
  assert.match(info, /loop forever/);
  const want = path.join(work, 'recorded.gif');
  execFileSync(recorder, ['--no-progress', '--board', zipFolder, '--gif', want]);
  assert.ok(gif.equals(fs.readFileSync(want)), 'the page\'s GIF equals vorlanmere-record --board FOLDER --gif');
  const recordingShown = `getComputedStyle(document.getElementById('gif-recording')).display !== 'none'`;
  assert.equal(await page.evaluate(recordingShown), false, 'no progress shown once the GIF is made');

  fs.rmSync(path.join(downloads, 'kit-page.gif'));
  const during = await page.evaluate(`(() => { document.getElementById('download-gif').click();
    const shown = [${recordingShown}, document.getElementById('download-gif').disabled];
    document.getElementById('cancel-gif').click();
    return shown; })()`);
  assert.deepEqual(during, [true, true], 'while it records: the progress shown, the button off');
  await new Promise((r) => setTimeout(r, 2000));
  assert.ok(!fs.existsSync(path.join(downloads, 'kit-page.gif')), 'a cancelled GIF is not downloaded');
  assert.match(await page.evaluate(`document.getElementById('status').textContent`), /cancelled/);
  assert.deepEqual(await disabled(), [false, false, false, false, false, false]);
});

test('the GIF at the size chosen is vorlanmere-record --scale\'s', async () => {
  await page.evaluate(`document.getElementById('gif-scale').value = '1'`);
  const gif = await download('download-gif', 'kit-page.gif', 120);
  await page.evaluate(`document.getElementById('gif-scale').value = '2'`);
  assert.match(execFileSync('gifsicle', ['--info', path.join(downloads, 'kit-page.gif')]).toString(), /logical screen 320x240/);
  const want = path.join(work, 'recorded-1.gif');
  execFileSync(recorder, ['--no-progress', '--board', zipFolder, '--gif', want, '--scale', '1']);
  assert.ok(gif.equals(fs.readFileSync(want)), 'the page\'s GIF equals vorlanmere-record --board FOLDER --gif --scale 1');
});

test('a banner letter past the ROM font\'s 128 is the checker\'s message, and the downloads wait', async () => {
  await typeInto('banner', 'CAF\u00c9 OPEN ALL NIGHT');
  const said = await messages('banner');
  assert.equal(said.length, 1, said.join('\n'));
  assert.match(said[0], /^line 1, column 4: error: 'É' \(U\+00C9\) is byte 144 of code page 437, but the banner's 8 x 8 ROM font has only the first 128 characters/);
  assert.deepEqual(await disabled(), [true, true, true, true, true, true]);
  assert.equal(await page.evaluate(`document.getElementById('banner').getAttribute('aria-invalid')`), 'true');
  await typeInto('banner', 'CAFE OPEN ALL NIGHT');
  assert.deepEqual(await messages('banner'), []);
  assert.deepEqual(await disabled(), [false, false, false, false, false, false]);
});

// A grey PNG of `width` x `height` (small on disk, large decoded).
function greyPng(width, height) {
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type), data]);
    const length = Buffer.alloc(4), crc = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    crc.writeUInt32BE(zlib.crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;   // 8 bits of grey, no filter on any row
  const rows = Buffer.alloc((width + 1) * height, 0x80);
  for (let y = 0; y < height; ++y) rows[y * (width + 1)] = 0;
  return Buffer.concat([Buffer.from('89504e470d0a1a0a', 'hex'), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

test('a file that is no picture leaves the board as it was, and says so until a picture is taken', async () => {
  const before = await download('download-zip', 'kit-page.zip');
  const notes = await messages('picture');
  // Not an image at all, and a JPEG cut short in its header.
  const truncated = path.join(work, 'cut-short.jpg');
  fs.writeFileSync(truncated, fs.readFileSync(path.join(work, 'sideways.jpg')).subarray(0, 200));
  const text = path.join(work, 'notes.txt');
  fs.writeFileSync(text, 'not a picture\n');
  // And a picture past the kit's 100 million pixels, which the browser decodes.
  const large = path.join(work, 'large.png');
  fs.writeFileSync(large, greyPng(10000, 10001));
  const unreadable = (name) => `${name} could not be read as a picture: choose a PNG or JPEG file`;
  for (const [file, reason] of [
    [large, 'large.png: the image is 10000 x 10001 pixels, more than the 100 million the kit imports: give a smaller copy of it'],
    [truncated, unreadable('cut-short.jpg')],
    [text, unreadable('notes.txt')],
  ]) {
    await choose(file);
    const said = `${reason}; the advert keeps the picture it had`;
    await page.until(`document.getElementById('messages-picture').textContent.includes(${JSON.stringify(said)})`, 10);
    assert.deepEqual(await messages('picture'), [`warning: ${said}`, ...notes]);
    assert.deepEqual(await disabled(), [false, false, false, false, false, false]);
    assert.ok((await download('download-zip', 'kit-page.zip')).equals(before), 'the board is as it was');
  }
  // It stays through an edit of another field, and goes with the next picture.
  await typeInto('notice-3', 'Made in a browser!');
  assert.match((await messages('picture'))[0] ?? '', /^warning: notes\.txt could not be read/);
  await typeInto('notice-3', 'Made in a browser');
  await choose(path.join(work, 'sideways.jpg'));
  await page.until(`!document.getElementById('messages-picture').textContent.includes('could not be read')`, 10);
  assert.deepEqual(await messages('picture'), notes);
});

test('by keyboard alone an eye is added, moved and removed', async () => {
  const press = async (key, keyCode, text) => {
    await page.call('Input.dispatchKeyEvent', { type: 'keyDown', code: key, key, windowsVirtualKeyCode: keyCode, text });
    await page.call('Input.dispatchKeyEvent', { type: 'keyUp', code: key, key, windowsVirtualKeyCode: keyCode });
  };
  const eyes = () => page.evaluate(`[...document.querySelectorAll('#eye-list .eye-name')].map((b) => b.textContent)`);
  const before = await eyes();
  await page.evaluate(`document.getElementById('add-eye').focus()`);
  await press('Enter', 13, '\r');
  await press('ArrowLeft', 37);
  await press('ArrowDown', 40);
  const added = `eye ${before.length + 1}: small at (159, 101)`;
  assert.deepEqual(await eyes(), [...before, added]);
  assert.equal(await page.evaluate(`document.activeElement.textContent`), added, 'the new eye has the focus');
  await press('Delete', 46);
  assert.deepEqual(await eyes(), before);
});

test('at a phone\'s width every control fits across, with a label', async () => {
  await page.size(390, 844);
  const wide = await page.evaluate(`(() => {
    const out = [];
    for (const e of document.querySelectorAll('button, input, textarea, select, canvas')) {
      const r = e.getBoundingClientRect();
      if (r.right > 390.5 || r.left < -0.5) out.push(e.id || e.outerHTML.slice(0, 60));
    }
    return [document.documentElement.scrollWidth, out];
  })()`);
  assert.deepEqual(wide, [390, []]);
  const unlabelled = await page.evaluate(`[...document.querySelectorAll('input, textarea, canvas')]
    .filter((e) => !e.labels?.length && !e.getAttribute('aria-label') && !e.closest('label')).map((e) => e.id)`);
  assert.deepEqual(unlabelled, []);
  await page.size(1280, 720);
});

const press = async (code, key, keyCode, modifiers = 0, text = undefined) => {
  for (const type of [text ? 'keyDown' : 'rawKeyDown', 'keyUp'])
    await page.call('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: keyCode, modifiers, text: type === 'keyUp' ? undefined : text });
};
const enter = () => press('Enter', 'Enter', 13, 0, '\r');
const focused = () => page.evaluate(`document.activeElement.id || document.activeElement.className || document.activeElement.tagName`);

test('by keyboard alone: from the file input to every download, the preview taking its keys and holding no focus', async () => {
  // What the page does with each key the preview gets: kept from the browser or not.
  // (Seen on the way up, after the preview's own listener.)
  await page.evaluate(`window.keysSeen = []; addEventListener('keydown',
    (e) => { if (e.target.id === 'screen') keysSeen.push([e.code, e.defaultPrevented]); })`);
  await page.evaluate(`document.getElementById('picture-file').focus()`);
  const walked = [await focused()];
  for (let n = 0; n < 120 && walked.at(-1) !== 'download-picture-screen'; ++n) {
    await press('Tab', 'Tab', 9);
    walked.push(await focused());
    if (walked.at(-1) === 'screen') {
      await press('Escape', 'Escape', 27);
      await press('Tab', 'Tab', 9, 8);   // Shift+Tab: back, and forth again
      assert.notEqual(await focused(), 'screen', 'Shift+Tab leaves the preview');
      await press('Tab', 'Tab', 9);
      assert.equal(await focused(), 'screen');
    }
  }
  for (const id of ['frame-view', 'banner', 'title', 'program', 'add-eye', 'screen', 'replay', 'download-exe', 'download-page', 'download-zip', 'download-gif',
    'gif-scale', 'download-notice-screen', 'download-picture-screen'])
    assert.ok(walked.includes(id), `Tab reaches ${id}: ${walked.join(' ')}`);
  assert.ok(walked.indexOf('screen') < walked.indexOf('download-exe'), 'the downloads come after the preview');
  const seen = await page.evaluate('keysSeen');
  assert.deepEqual(seen.filter(([code]) => code !== 'Tab'), [['Escape', true]], 'the advert takes Escape');
  assert.ok(seen.some(([code]) => code === 'Tab') && seen.every(([code, kept]) => code !== 'Tab' || !kept), 'Tab is the browser\'s');
  // Each download by its key, the GIF cancelled by its key: the focus stays on the GIF's button.
  await page.evaluate(`document.getElementById('download-zip').focus()`);
  await enter();
  await page.until(`document.getElementById('status').textContent.includes('kit-page.zip is downloaded')`, 10);
  await page.evaluate(`document.getElementById('download-gif').focus()`);
  await enter();
  assert.equal(await focused(), 'cancel-gif', 'while it records, Cancel has the focus');
  await enter();
  assert.equal(await focused(), 'download-gif', 'after Cancel, the GIF\'s button has it again');
  assert.match(await page.evaluate(`document.getElementById('status').textContent`), /cancelled/);
});

test('"Add an eye in the middle" takes the middle, then the free place nearest it', async () => {
  const eyes = () => page.evaluate(`[...document.querySelectorAll('#eye-list .eye-name')].map((b) => b.textContent)`);
  const before = await eyes();
  await page.evaluate(`document.getElementById('add-eye').click()`);
  await page.evaluate(`document.getElementById('add-eye').click()`);
  const n = before.length;
  assert.deepEqual((await eyes()).slice(n), [`eye ${n + 1}: small at (160, 100)`, `eye ${n + 2}: small at (160, 91)`]);
  assert.deepEqual(await messages('eyes'), []);
  for (let i = 0; i < 2; ++i) {
    await page.evaluate(`document.querySelectorAll('#eye-list .eye-name')[${n}].focus()`);
    await press('Delete', 'Delete', 46);
  }
  assert.deepEqual(await eyes(), before);
});

test('messages speak of the page\'s fields: the character in a field, the eye by its number', async () => {
  const program = await page.evaluate(`document.getElementById('program').value`);
  for (const [id, text, field, said] of [
    ['program', 'KIT!PAGE', 'program', /^character 1: error: '!' \(U\+0021\) in the program's name/],
    ['title', 'Kit\u0007Page BBS', 'title', /^character 4: error: the title holds control character/],
    ['notice-3', 'Made\tin a browser', 'notice-3', /^character 5: error: a tab/],
  ]) {
    const was = await page.evaluate(`document.getElementById('${id}').value`);
    await typeInto(id, text);
    const got = await messages(field);
    assert.ok(got.some((m) => said.test(m)), `${id}: ${got.join(' | ')}`);
    await typeInto(id, was);
  }
  assert.equal(await page.evaluate(`document.getElementById('program').value`), program);
  // Two eyes placed on each other: the second is told of the first by its number.
  const overlap = await page.evaluate(`(() => {
    const n = document.querySelectorAll('#eye-list .eye-name').length;
    document.getElementById('add-eye').click();
    return n;
  })()`);
  await page.evaluate(`document.querySelectorAll('#eye-list .eye-name')[${overlap}].focus()`);
  for (let i = 0; i < 60; ++i) await press('ArrowLeft', 'ArrowLeft', 37, 8);   // Shift: ten pixels a press
  const said = await messages('eyes');
  assert.ok(said.some((m) => new RegExp(`^eye ${overlap + 1}: error: .*overlaps eye 1 at`).test(m)) ||
    said.some((m) => /^eye \d+: error: .*reaches past the picture's edge/.test(m)), said.join(' | '));
  await press('Delete', 'Delete', 46);
  assert.deepEqual(await messages('eyes'), []);
});

test('on a phone the work comes in its order: the picture, the texts, the eyes, the advert, the downloads', async () => {
  await page.size(390, 844);
  const tops = await page.evaluate(`['picture-heading', 'texts-heading', 'eyes-heading', 'preview-heading', 'downloads-heading']
    .map((id) => document.getElementById(id).getBoundingClientRect().top + scrollY)`);
  await page.size(1280, 720);
  assert.ok(tops.every((t, i) => i === 0 || t > tops[i - 1]), `in order down the page: ${tops}`);
  assert.ok(tops[0] < 844, `the picture on the first screen, not ${tops[0]} px down`);
});

// The page's downloads of the board as it stands: its folder, page and
// program (into a folder of their own: the DOSBox test takes the first
// test's).
async function downloadsNow() {
  const again = path.join(work, 'downloads-again');
  fs.mkdirSync(again, { recursive: true });
  await page.call('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: again });
  try {
    const exe = await page.evaluate(`document.getElementById('download-exe').textContent`);
    return [await download('download-zip', 'kit-page.zip', 20, again), await download('download-page', 'kit-page.html', 20, again),
      await download('download-exe', exe, 20, again)];
  } finally {
    await page.call('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
}
const sameBytes = (a, b) => a.length === b.length && a.every((x, i) => x.equals(b[i]));

// A board's .zip opened through its file input (from disk) or dropped on
// the page (served: see choose()), in the viewport's corner.
async function openFolder(zipped) {
  if (served) {
    const data = { items: [], files: [zipped], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop']) await page.call('Input.dispatchDragEvent', { type, x: 40, y: 40, data });
  } else {
    const { root } = await page.call('DOM.getDocument');
    const { nodeId } = await page.call('DOM.querySelector', { nodeId: root.nodeId, selector: '#board-file' });
    await page.call('DOM.setFileInputFiles', { nodeId, files: [zipped] });
  }
}

// Waits for the work to be kept, then loads the page again (`act`:
// reload, or a click that starts again).
async function loadAgain(act) {
  await page.until(`document.documentElement.dataset.kept`, 10);
  await new Promise((r) => setTimeout(r, 600));
  await page.evaluate('window.before = true');
  await act();
  await page.until(`!window.before && document.documentElement?.dataset.ready === 'true' && window.kitPreview`, 30);
}

test('the folder downloaded opens again, to the same downloads; a reload keeps the work', async () => {
  const zipped = path.join(work, 'again.zip');
  const before = await downloadsNow();
  const typed = await fields();
  fs.copyFileSync(path.join(work, 'downloads-again', 'kit-page.zip'), zipped);
  await loadAgain(() => page.evaluate(`document.getElementById('start-again').click()`));
  assert.match((await fields()).title, /^<<.*>>$/, 'starting again starts as a new folder does');
  assert.deepEqual(await disabled(), [true, true, true, true, true, true]);

  await openFolder(zipped);
  const opened = await page.until(`document.getElementById('messages-open').textContent`, 10);
  assert.match(opened, /^note: again\.zip is open: the page goes on with it$/);
  assert.deepEqual(await fields(), typed);
  assert.deepEqual(await disabled(), [false, false, false, false, false, false]);
  assert.ok(sameBytes(await downloadsNow(), before), 'the folder, page and program downloaded again are the same bytes');

  await loadAgain(() => page.call('Page.reload'));
  assert.deepEqual(await fields(), typed, 'the texts kept over a reload');
  assert.ok(sameBytes(await downloadsNow(), before), 'and the picture and eyes: the same downloads');
});

test('what is no board\'s folder opens as none, and leaves the work as it was', async () => {
  const typed = await fields();
  const notZip = path.join(work, 'notes.zip');
  fs.writeFileSync(notZip, 'not a zip at all\n');
  const noBoard = path.join(work, 'no-board.zip');
  fs.mkdirSync(path.join(work, 'other-folder'), { recursive: true });
  fs.writeFileSync(path.join(work, 'other-folder', 'readme.txt'), 'hello\n');
  fs.rmSync(noBoard, { force: true });
  execFileSync('python3', ['-m', 'zipfile', '-c', noBoard, path.join(work, 'other-folder')]);
  for (const [file, said] of [[notZip, /notes\.zip cannot be opened: it is not a zip file/], [noBoard, /no-board\.zip is not a board's folder: it has no banner\.txt, notice\.txt, board\.txt, picture\.png/]]) {
    await openFolder(file);
    await page.until(`/${said.source}/.test(document.getElementById('messages-open').textContent)`, 10);
    assert.deepEqual(await fields(), typed);
  }
});

test('no error on the console, and no request beyond the page itself', () => {
  assert.deepEqual(page.problems, []);
  // The served folder's page fetches its scripts, modules and templates.
  const own = served ? fs.readdirSync(pagePath).map((name) => new URL(name, pageUrl).href) : [];
  const others = requests.filter((u) => u !== pageUrl && !own.includes(u) && !u.startsWith('blob:') && !u.startsWith('data:'));
  assert.deepEqual(others, []);
  if (served) {
    const fetched = requests.filter((u) => own.includes(u)).map((u) => path.basename(new URL(u).pathname)).sort();
    assert.deepEqual([...new Set(fetched)], fs.readdirSync(pagePath).filter((n) => n !== 'index.html').sort());
  }
});

// (Last: the browser's refusal is an error on the console.)
test('the served folder opened from disk says where the kit is that opens so', { skip: !served }, async () => {
  const fromDisk = await browser.page();
  await fromDisk.open(pathToFileURL(path.resolve(pagePath, 'index.html')).href);
  const said = await fromDisk.until(`document.getElementById('status').textContent`);
  assert.match(said, /for a web server.*Open kit\.html/);
});
