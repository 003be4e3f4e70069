// The kit page's GIF module (record.wasm) under node: the build's board
// recorded by it is vorlanmere-record's GIF of the build's board folder,
// byte for byte, its progress told on the way, at the size chosen as
// vorlanmere-record --scale chooses it; an image that is no
// board's is refused with the reader's reason, and no GIF; an instance
// records once (the advert's state is fresh only in a fresh instance).
//
//   node record_module_test.mjs RECORD_WASM BOARD_IMAGE RECORDER BOARD_FOLDER WORK_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

const [wasmPath, boardPath, recorder, folder, work] = process.argv.slice(2);
const module = await WebAssembly.compile(fs.readFileSync(wasmPath));
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

// As the page's worker runs it (kit.js): a fresh instance, the board put
// into its space, one call.
async function record(board, times = 1, scale = undefined) {
  const progress = [];
  const closed = () => 8;
  const { exports: x } = await WebAssembly.instantiate(module, {
    record: { progress: (seconds, frames) => progress.push([seconds, frames]) },
    wasi_snapshot_preview1: { fd_close: closed, fd_seek: closed, fd_write: closed },
  });
  x._initialize?.();
  if (board.length <= x.board_room()) new Uint8Array(x.memory.buffer, x.board_space(), board.length).set(board);
  let ok = scale === undefined || x.gif_scale(scale) === 1;
  for (let n = 0; ok && n < times; ++n) ok = x.record(board.length) === 1;
  const text = (at, size) => new TextDecoder().decode(new Uint8Array(x.memory.buffer, at, size));
  return {
    ok, progress,
    error: text(x.error_text(), x.error_size()),
    gif: Buffer.from(new Uint8Array(x.memory.buffer, x.gif_bytes(), x.gif_size())),
  };
}

test('the build\'s board recorded by the module is vorlanmere-record\'s GIF of its folder', async () => {
  const made = await record(new Uint8Array(fs.readFileSync(boardPath)));
  assert.ok(made.ok, made.error);
  const want = path.join(work, 'recorded.gif');
  execFileSync(recorder, ['--no-progress', '--board', folder, '--gif', want]);
  assert.ok(made.gif.equals(fs.readFileSync(want)), 'the same bytes as vorlanmere-record --board FOLDER --gif');
  const seconds = made.progress.map(([s]) => s);
  assert.ok(seconds.length > 20, `progress told ${seconds.length} times`);
  assert.ok(seconds.every((s, i) => i === 0 || s > seconds[i - 1]), 'the progress only goes on');
  assert.ok(seconds.at(-1) > 11 && seconds.at(-1) < 12, `the run ends at about 11.9 s, not ${seconds.at(-1)}`);
});

test('what the module cannot record is refused with its reason: no board\'s image (and no GIF), a second run', async () => {
  const good = new Uint8Array(fs.readFileSync(boardPath));
  const broken = good.slice();
  broken[0] = 'X'.charCodeAt(0);
  for (const [name, bytes, reason, times] of [
    ['another head', broken, /^not a board's image$/],
    ['cut short', good.subarray(0, 1000), /^the board's image ends inside its picture$/],
    ['longer than any board', new Uint8Array(8 << 20), /^the board's image is too long$/],
    ['a second recording in one instance', good, /^this instance has recorded already$/, 2],
  ]) {
    const made = await record(bytes, times);
    assert.equal(made.ok, false, name);
    assert.match(made.error, reason, name);
    if (times === undefined) assert.equal(made.gif.length, 0, `${name}: no GIF`);
  }
});

test('a GIF of another size is vorlanmere-record --scale\'s; a scale it has not is refused', async () => {
  const board = new Uint8Array(fs.readFileSync(boardPath));
  const made = await record(board, 1, 1);
  assert.ok(made.ok, made.error);
  const want = path.join(work, 'recorded-1.gif');
  execFileSync(recorder, ['--no-progress', '--board', folder, '--gif', want, '--scale', '1']);
  assert.ok(made.gif.equals(fs.readFileSync(want)), 'the same bytes as vorlanmere-record --scale 1');
  for (const scale of [0, 9, -2]) {
    const refused = await record(board, 1, scale);
    assert.equal(refused.ok, false, `scale ${scale}`);
    assert.equal(refused.error, `the GIF's scale is 1 to 8, not ${scale}`);
  }
});
