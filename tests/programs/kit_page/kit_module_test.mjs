// The kit page's module (kit.wasm) under node, as a script that gives it
// any numbers would: every entry checks what it is given and answers an
// error in words, never a trap, a read outside its buffers or a success.
//
// The board's BBS screens it writes are vorlanmere-kit build's, byte for
// byte, of the same board.
//
//   node kit_module_test.mjs KIT_WASM BOARD_FOLDER KIT WORK_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

const [wasmPath, folder, kitProgram, work] = process.argv.slice(2);
const module = await WebAssembly.compile(fs.readFileSync(wasmPath));
const slot = { image: 0, banner: 1, notice: 2, names: 3, eyes: 4, exeTemplate: 5, pageTemplate: 6 };

// A fresh instance, as the page makes it (kit.js): the few system calls
// its C library links answered as on a closed descriptor.
async function kit() {
  const closed = () => 8;
  const { exports: x } = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: { fd_close: closed, fd_seek: closed, fd_write: closed },
  });
  x._initialize?.();
  const put = (s, bytes) => {
    const at = x.slot_space(s, bytes.length);
    if (bytes.length) assert.notEqual(at, 0, `no room for ${bytes.length} bytes in slot ${s}`);
    new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
  };
  const text = () => new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.text_bytes(), x.text_size()));
  const cString = (at) => {
    const bytes = new Uint8Array(x.memory.buffer, at);
    return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
  };
  return { x, put, text, cString };
}

// A 64 x 48 grey image in the image slot.
function putImage(k, width = 64, height = 48) {
  k.put(slot.image, new Uint8Array(width * height * 3).fill(90));
}

test('an import\'s frame that is not inside the image is refused with the reason, the picture unchanged', async () => {
  const k = await kit();
  putImage(k);
  assert.equal(k.x.import_picture(64, 48, 0, 0, 64, 48), 1, k.text());
  const pictureAt = k.x.picture_bytes();   // first: it may grow the memory, which detaches an earlier buffer
  const before = new Uint8Array(k.x.memory.buffer, pictureAt, 64000 + 768).slice();
  for (const frame of [[-100, -100, 64, 48], [-2000, 0, 64, 48], [1, 0, 64, 48], [0, 0, 1e300, 1e300],
    [1e300, 0, 1, 1], [0, 0, Infinity, 48], [-Infinity, 0, 10, 10], [NaN, 0, 10, 10], [0, 0, 10, NaN],
    [0, 0, 0, 48], [0, 10, 10, -5]]) {
    putImage(k);
    const started = performance.now();
    assert.equal(k.x.import_picture(64, 48, ...frame), 0, `[${frame}] was imported`);
    assert.match(k.text(), /is not inside the image, which is 64 x 48 pixels/, `[${frame}]`);
    assert.ok(performance.now() - started < 1000, `[${frame}] took ${performance.now() - started} ms to refuse`);
  }
  const after = new Uint8Array(k.x.memory.buffer, pictureAt, 64000 + 768);
  assert.deepEqual(after, before, 'a refused import changed the picture');
});

test('an image\'s size that is none, or past the kit\'s bound, is a problem; the module\'s other sizes too', async () => {
  const k = await kit();
  for (const [width, height, problem] of [[-5, 10, /is -5 x 10 pixels, which is no image's size/],
    [0, 0, /is 0 x 0 pixels/], [10001, 10000, /more than the 100 million/], [100000, 100000, /more than the 100 million/],
    [10000, 10000, /^$/], [640, 480, /^$/]])
    assert.match(k.cString(k.x.image_size_problem(width, height)), problem, `${width} x ${height}`);
  putImage(k);
  assert.equal(k.x.import_picture(-5, 10, 0, 0, 1, 1), 0);
  assert.match(k.text(), /is -5 x 10 pixels/);
  assert.equal(k.x.import_picture(64, 47, 0, 0, 64, 47), 0);
  assert.match(k.text(), /not as large as its size says/);
  assert.equal(k.x.frame_of(-5, 10, 0, 0, 0, 0, -1, -1), 0);
  assert.match(k.text(), /is -5 x 10 pixels/);
  assert.equal(k.x.frame_of(800, 600, 700, 0, 200, 100, -1, -1), 0);
  assert.match(k.text(), /not inside the image, which is 800 x 600/);
});

test('a slot\'s room past what it takes is 0, and the slot is left empty; the module goes on', async () => {
  const k = await kit();
  for (const [s, size] of [[slot.image, 3 * 1024 ** 3], [slot.image, 300_000_001], [slot.image, 2 ** 32 - 1],
    [slot.banner, 17 << 20], [slot.pageTemplate, 2 ** 32 - 1], [-1, 10], [7, 10], [2 ** 31 - 1, 10]])
    assert.equal(k.x.slot_space(s, size), 0, `slot ${s}, ${size} bytes`);
  // The refused room left the image slot empty: no stale image is imported.
  assert.equal(k.x.import_picture(64, 48, 0, 0, 64, 48), 0);
  putImage(k);
  assert.equal(k.x.import_picture(64, 48, 0, 0, 64, 48), 1, k.text());
});

test('the MS-DOS program from a template that is no program is refused with the reason in words', async () => {
  const k = await kit();
  assert.equal(k.x.write_program(), 0);
  assert.match(k.text(), /does not pass the check/);
  const text = (name) => new TextEncoder().encode(fs.readFileSync(path.join(folder, name), 'utf8'));
  putImage(k);
  assert.equal(k.x.import_picture(64, 48, 0, 0, 64, 48), 1, k.text());
  k.put(slot.banner, text('banner.txt'));
  k.put(slot.notice, text('notice.txt'));
  k.put(slot.names, text('board.txt'));
  k.put(slot.eyes, new Uint8Array());
  assert.equal(k.x.check_board(), 1, k.text());
  // A header of 2 paragraphs in a file of 32 bytes: all header.
  const headerOnly = new Uint8Array(32);
  headerOnly.set([0x4d, 0x5a, 32, 0, 1, 0, 0, 0, 2, 0]);
  for (const [bytes, reason] of [[headerOnly, /its MZ header takes the whole file, 32 bytes, and leaves no program/],
    [new Uint8Array(), /no MZ header/], [new Uint8Array(1 << 20).fill(0x4d), /no MZ header/]]) {
    k.put(slot.exeTemplate, bytes);
    assert.equal(k.x.write_program(), 0);
    assert.match(k.text(), reason);
  }
});

test('a picture given as it is (a board opened again) is the picture; what is no picture is refused, the picture unchanged', async () => {
  const k = await kit();
  const given = new Uint8Array(64000 + 768);
  for (let i = 0; i < given.length; ++i) given[i] = (i * 7) & 255;
  k.put(slot.image, given);
  assert.equal(k.x.use_picture(), 1, k.text());
  const picture = () => {
    const at = k.x.picture_bytes();   // (which may grow the memory)
    return new Uint8Array(k.x.memory.buffer, at, given.length).slice();
  };
  assert.deepEqual(picture(), given);
  for (const size of [0, 64000, 64000 + 767, 64000 + 769, 64 * 48 * 3]) {
    k.put(slot.image, new Uint8Array(size).fill(3));
    assert.equal(k.x.use_picture(), 0, `${size} bytes`);
    assert.match(k.text(), /not 320 x 200 pixels with a palette of 256 colours/, `${size} bytes`);
    assert.deepEqual(picture(), given, `${size} bytes`);
  }
});

// An indexed PNG of the module's picture (64000 indexes, 768 levels), as
// the page's download writes it.
function indexedPng(picture) {
  const table = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = table[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])));
    return Buffer.concat([head, data, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(320, 0);
  header.writeUInt32BE(200, 4);
  header.set([8, 3, 0, 0, 0], 8);
  const rows = Buffer.alloc(200 * 321);
  for (let y = 0; y < 200; ++y) rows.set(picture.subarray(y * 320, y * 320 + 320), y * 321 + 1);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('PLTE', Buffer.from(picture.subarray(64000, 64768))), chunk('IDAT', zlib.deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0))]);
}

test('the board\'s BBS screens from the module are vorlanmere-kit build\'s of the same board', async () => {
  const k = await kit();
  const image = new Uint8Array(64 * 48 * 3);
  for (let i = 0; i < image.length; ++i) image[i] = (i * 7) % 251;
  k.put(slot.image, image);
  assert.equal(k.x.import_picture(64, 48, 0, 0, 64, 48), 1, k.text());
  const board = path.join(work, 'screens_board');
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(board, { recursive: true });
  for (const name of ['banner.txt', 'notice.txt']) fs.copyFileSync(path.join(folder, name), path.join(board, name));
  // With an author and a group for the records.
  fs.writeFileSync(path.join(board, 'board.txt'),
    fs.readFileSync(path.join(folder, 'board.txt'), 'utf8') + 'author = Ostrevaine\ngroup = Talvo Team\n');
  const pictureAt = k.x.picture_bytes();   // first: it may grow the memory, which detaches an earlier buffer
  fs.writeFileSync(path.join(board, 'picture.png'),
    indexedPng(new Uint8Array(k.x.memory.buffer, pictureAt, 64000 + 768)));
  for (const [s, name] of [[slot.banner, 'banner.txt'], [slot.notice, 'notice.txt'], [slot.names, 'board.txt']])
    k.put(s, new Uint8Array(fs.readFileSync(path.join(board, name))));
  assert.equal(k.x.check_board(), 1, k.text());
  const out = path.join(work, 'screens_out');
  execFileSync(kitProgram, ['build', '-o', out, board],
    { env: { ...process.env, SOURCE_DATE_EPOCH: String(Date.UTC(2027, 0, 3, 12) / 1000) }, stdio: 'pipe' });
  for (const which of [0, 1]) {
    assert.equal(k.x.write_screen(which, 20270103), 1, k.text());
    const name = k.cString(k.x.screen_name(which));
    const made = Buffer.from(new Uint8Array(k.x.memory.buffer, k.x.output_bytes(), k.x.output_size()));
    assert.ok(made.equals(fs.readFileSync(path.join(out, name))), `${name} is not the kit's`);
  }
  for (const which of [-1, 2]) {
    assert.equal(k.x.write_screen(which, 20270103), 0);
    assert.match(k.text(), /no such screen/);
  }
});
