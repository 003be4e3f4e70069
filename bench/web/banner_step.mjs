// One banner step in the WebAssembly module (under node) against the same
// step native, in one run: the span from 4 s to 64 s of virtual time, all
// banner, run alternately by banner_native and by the module, five times
// each after two of warming up; per step the median with min and max, and
// the ratio run by run (goal: within 2x).
//
//   node banner_step.mjs WASM BANNER_NATIVE BOARD
// (BOARD: build/web/vorlanmere.board, the board the page carries.)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { checked, describe, ratios } from '../common/runs.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { load } = await import(path.join(here, '../../src/feature/player/player.js'));
const [wasmPath, nativePath, boardPath] = process.argv.slice(2);
const board = new Uint8Array(fs.readFileSync(boardPath));
// One compiled module for every run: the first runs warm it up (the
// engine first compiles a quick baseline and optimises hot code later).
const wasm = await WebAssembly.compile(fs.readFileSync(wasmPath));

const native = [], module = [];
let steps = 0;
for (let round = -2; round < 5; ++round) {
  const n = JSON.parse(checked(nativePath, [], { encoding: 'utf8' }));
  steps = n.steps;
  if (round >= 0) native.push(n.seconds / n.steps);
  const pc = await load(wasm, board);
  pc.runTo({ seconds: 4 });
  const start = process.hrtime.bigint();
  pc.runTo({ seconds: 64 });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (round < 0) continue;
  module.push(seconds / n.steps);
}
const us = (v) => v.map((s) => s * 1e6);
console.log(`banner steps in the span: ${steps}`);
console.log(`native:      ${describe(us(native), 2, ' us')} a step`);
console.log(`WebAssembly: ${describe(us(module), 2, ' us')} a step`);
console.log(`ratio run by run: ${describe(ratios(module, native), 2)} (goal: within 2)`);
