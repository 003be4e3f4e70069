// The page's WebAssembly module under node against the same PC built
// natively (web_reference): the frames at a table of virtual times, the
// frames as the page scales them, the run's event log and the text screen
// at the end must be identical byte for byte. The same sources through
// another compiler and another machine model: any difference is a fault.
//
//   node module_test.mjs WASM WEB_REFERENCE WORK_DIR PAGE BOARD
// (BOARD: the build's board's image, which the page carries.)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// The page's script is an ES module named .js, as browsers take it from the
// page; node before 20.19 (Debian 12 has 18) reads a .js file outside a
// package of "type": "module" as CommonJS. It is imported as what it is.
const script = fs.readFileSync(path.join(here, '../../../src/feature/player/player.js'));
const { load, keyUsage } = await import(`data:text/javascript;base64,${script.toString('base64')}`);
const [wasmPath, referencePath, work, pagePath, boardPath] = process.argv.slice(2);
for (const file of [wasmPath, boardPath]) {
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: build the vorlanmere_web target`);
}
const wasm = fs.readFileSync(wasmPath);
const board = new Uint8Array(fs.readFileSync(boardPath));

// Runs: keys (seconds, BIOS code), frames to look at, page sizes to scale
// to, and when the run ends. The first key is Enter as the window sends
// it, the second an extended key (two codes read).
const runs = [
  {
    name: 'enter', keys: [[8, 0x1c0d]], until: 11,
    frames: [0, 0.45, 1.6, 2.5, 3.5, 5.25, 7.9, 8.3, 8.95, 9.4, 10.5],
    scaled: [[5.25, 1000, 700], [5.25, 1920, 1080], [0.45, 800, 600], [10.5, 1366, 768], [10.5, 640, 480]],
  },
  {
    name: 'cursor-key', keys: [[4.1, 0x48e0], [4.2, 0x1e61]], until: 7.5,
    frames: [4.0, 4.3, 5.0, 6.2, 7.4],
    scaled: [[4.0, 2560, 1440]],
  },
];

function words(buffer, n) {
  return Array.from({ length: n }, (_, i) => buffer.readInt32LE(4 * i));
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

for (const run of runs) {
  test(`run "${run.name}": the module's PC is the native one`, async (t) => {
    const dir = path.join(work, run.name);
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    const args = [dir, '--until', String(run.until)];
    for (const [s, code] of run.keys) args.push('--key', `${s}:${code}`);
    for (const s of run.frames) args.push('--frame', String(s));
    for (const [s, w, h] of run.scaled) args.push('--scaled', `${s}:${w}x${h}`);
    execFileSync(referencePath, args);

    const pc = await load(wasm, board);
    const x = pc.exports;
    x.log_events(1);
    for (const [s, code] of run.keys) x.key_at(s, code);
    const stops = [...new Set([...run.frames, ...run.scaled.map((c) => c[0])])].sort((a, b) => a - b);
    for (const s of stops) {
      pc.runTo({ seconds: s });
      if (run.frames.includes(s)) {
        const native = fs.readFileSync(path.join(dir, `frame-${s}.bin`));
        const [w, h] = words(native, 2);
        const frame = pc.source();
        assert.deepEqual([frame.width, frame.height], [w, h], `frame size at ${s} s`);
        const ours = Buffer.from(frame.pixels.buffer);
        const at = firstDifference(ours, native.subarray(8));
        assert.equal(at, -1, `frame at ${s} s differs from pixel ${at >> 2} on`);
      }
      for (const [cs, ow, oh] of run.scaled) {
        if (cs !== s) continue;
        const native = fs.readFileSync(path.join(dir, `scaled-${s}-${ow}x${oh}.bin`));
        x.render(ow, oh);
        const header = [x.image_width(), x.image_height(), x.target_x(), x.target_y(), x.target_width(),
          x.target_height()];
        assert.deepEqual(header, words(native, 6), `scaling plan at ${s} s for ${ow}x${oh}`);
        const ours = Buffer.from(pc.bytes(x.image(), header[0] * header[1] * 4));
        const at = firstDifference(ours, native.subarray(24));
        assert.equal(at, -1, `scaled frame at ${s} s for ${ow}x${oh} differs from byte ${at} on`);
      }
    }
    pc.runTo({ seconds: run.until });
    const log = pc.log(), nativeLog = fs.readFileSync(path.join(dir, 'events.log'), 'latin1');
    assert.ok(nativeLog.split('\n').length > 1000, 'the native log has the run');
    if (log !== nativeLog) {
      const a = log.split('\n'), b = nativeLog.split('\n');
      const line = a.findIndex((l, i) => l !== b[i]);
      assert.fail(`event log differs at line ${line + 1}: module "${a[line]}", native "${b[line]}"`);
    }
    assert.equal(pc.screenText(), fs.readFileSync(path.join(dir, 'screen.txt'), 'utf8'));
  });
}

test('keys by position are the HID usages the BIOS table is keyed by', () => {
  const cases = {
    KeyA: 0x04, KeyZ: 0x1d, Digit1: 0x1e, Digit0: 0x27, Enter: 0x28, Escape: 0x29, Space: 0x2c,
    Backquote: 0x35, Slash: 0x38, F1: 0x3a, F10: 0x43, F11: 0x44, F12: 0x45, Insert: 0x49, Delete: 0x4c,
    ArrowUp: 0x52, ArrowLeft: 0x50, NumpadDivide: 0x54, NumpadEnter: 0x58, Numpad1: 0x59, Numpad9: 0x61,
    Numpad0: 0x62, NumpadDecimal: 0x63, ShiftLeft: 0xe1, Unidentified: 0,
  };
  for (const [code, usage] of Object.entries(cases)) assert.equal(keyUsage(code), usage, code);
});

test('a key on the page goes into the BIOS buffer, F11 and Alt+Enter are full screen', async () => {
  const pc = await load(wasm, board);
  const x = pc.exports;
  pc.runTo({ frame: 0 });
  assert.equal(x.key_down(keyUsage('F11'), 0), 2);
  assert.equal(x.key_down(keyUsage('Enter'), 4), 2);
  assert.equal(x.key_down(keyUsage('ShiftLeft'), 1), 0);
  assert.equal(x.key_down(keyUsage('KeyQ'), 0), 1);
  // The key waits in the buffer: the banner ends at its first pass.
  pc.runTo({ seconds: 12 });
  assert.equal(x.advert_over(), 1);
  assert.match(pc.screenText(), /212\.555\.0147/);
});

test('the module and the self-contained page keep to their sizes', () => {
  const wasmBytes = fs.statSync(wasmPath).size, pageBytes = fs.statSync(pagePath).size;
  console.log(`vorlanmere.wasm ${wasmBytes} bytes, vorlanmere.html ${pageBytes} bytes`);
  assert.ok(wasmBytes <= 150 * 1024, `the module is ${wasmBytes} bytes, more than 150 KB`);
  assert.ok(pageBytes <= 250 * 1024, `the page is ${pageBytes} bytes, more than 250 KB`);
});
