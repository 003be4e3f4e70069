// The one-file pages' bundler (cmake/inline_scripts.cmake) on modules made
// here: what it makes runs as the modules would (each once, before its
// first importer, its own top-level names its own, imports renamed, found
// in the importer's folder or the next), and what it cannot take it
// refuses with the reason.
//
//   node inline_scripts_test.mjs CMAKE INLINE_SCRIPTS WORK_DIR
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

const [cmake, inliner, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });

// Writes `files` ({ 'folder/name.js': text }) under a fresh folder and
// bundles `script` with the folders `folders` searched; the bundler's
// status, its messages, the script made and the files it names.
function bundle(name, files, script, folders = ['one', 'two']) {
  const root = path.join(work, name);
  for (const [file, text] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(root, file)), { recursive: true });
    fs.writeFileSync(path.join(root, file), text);
  }
  fs.mkdirSync(root, { recursive: true });
  fs.writeFileSync(path.join(root, 'script.js'), script);
  const driver = path.join(root, 'driver.cmake');
  fs.writeFileSync(driver, `include(${inliner})
file(READ ${root}/script.js script)
inline_scripts("\${script}" "${folders.map((f) => path.join(root, f)).join(';')}" out files)
file(WRITE ${root}/out.mjs "\${out}")
list(JOIN files "\\n" names)
file(WRITE ${root}/files.txt "\${names}")
`);
  const run = spawnSync(cmake, ['-P', driver], { encoding: 'utf8' });
  const read = (f) => (fs.existsSync(path.join(root, f)) ? fs.readFileSync(path.join(root, f), 'utf8') : '');
  return { status: run.status, said: run.stderr, out: read('out.mjs'), files: read('files.txt').split('\n').filter(Boolean).map((f) => path.relative(root, f)) };
}

test('the bundled script runs as its modules would, each once, in an order that works', async () => {
  const made = bundle('runs', {
    'one/main.js': `import { twice as double } from './twice.js';\nimport { counted, count } from './count.js';\n` +
      `const helper = (v) => v + 100;\nexport function main(v) { counted(); return helper(double(v)); }\nexport const runs = () => count();\n`,
    'one/count.js': `let n = 0;\nglobalThis.loaded = (globalThis.loaded ?? 0) + 1;\n` +
      `export function counted() { n += 1; }\nexport function count() { return n; }\n`,
    // In the second folder: found when the first has none of its name.
    'two/twice.js': `import { counted } from './count.js';\nconst helper = (v) => v * 2;\n` +
      `export function twice(v) { counted(); return helper(v); }\n`,
  }, `import { main, runs } from './main.js';\nglobalThis.result = [main(5), runs()];\n`);
  assert.equal(made.status, 0, made.said);
  assert.deepEqual(made.files, ['one/count.js', 'two/twice.js', 'one/main.js']);
  await import(`data:text/javascript;base64,${Buffer.from(made.out).toString('base64')}`);
  assert.deepEqual(globalThis.result, [110, 2], 'each module\'s own helper, the renamed import, one shared counter');
  assert.equal(globalThis.loaded, 1, 'a module imported twice runs once');
});

test('what the bundler cannot take is refused, with the reason', () => {
  const cases = [
    ['a circle', { 'one/a.js': `import { b } from './b.js';\nexport function a() {}\n`, 'one/b.js': `import { a } from './a.js';\nexport function b() {}\n` },
      `import { a } from './a.js';\n`, /imports it again: the page's modules must form no circle/],
    ['a missing file', {}, `import { a } from './gone.js';\n`, /imports \.\/gone\.js, which none of/],
    ['a namespace import', { 'one/a.js': 'export const a = 1;\n' }, `import * as all from './a.js';\n`, /an import this page's bundler does not take/],
    ['an import from elsewhere', {}, `import { x } from '../x.js';\n`, /an import this page's bundler does not take/],
    ['a default export', { 'one/a.js': 'export default 1;\n' }, `import { a } from './a.js';\n`, /an export this page's bundler does not take/],
    ['an exported let', { 'one/a.js': 'export let a = 1;\n' }, `import { a } from './a.js';\n`, /an export this page's bundler does not take/],
    ['an end of script', { 'one/a.js': 'export const a = "</script>";\n' }, `import { a } from './a.js';\n`, /cannot be inlined: it contains <\/script/],
    ['a placeholder', { 'one/a.js': 'export const a = "@BOARD@";\n' }, `import { a } from './a.js';\n`, /names a placeholder of the page/],
  ];
  for (const [name, files, script, reason] of cases) {
    const made = bundle(name.replaceAll(' ', '-'), files, script);
    assert.notEqual(made.status, 0, `${name}: refused`);
    assert.match(made.said, reason, name);
  }
});
