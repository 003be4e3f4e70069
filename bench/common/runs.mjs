// What the benchmark scripts share (as runs.py beside it for Python): CPU
// time in nanoseconds, programs run in turn, min / median / max.
//
// CPU time is read per thread from /proc/PID/task/TID/schedstat (its
// first field: nanoseconds on a CPU), not from /proc/PID/stat's 10 ms
// ticks, by which a program that sleeps between frames is sampled
// unevenly. A browser is a tree of processes whose threads come and go,
// so a meter reads the tree a few times a second and keeps what it last
// saw of a thread that is gone.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

function taskNs(pid) {
  const found = new Map();
  let tids;
  try { tids = fs.readdirSync(`/proc/${pid}/task`); } catch { return found; }
  for (const tid of tids) {
    try {
      found.set(+tid, +fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
    } catch { /* ended meanwhile */ }
  }
  return found;
}

// `root` and every process below it.
export function descendants(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = +stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(+entry);
    } catch { /* gone */ }
  }
  const found = [], todo = [root];
  while (todo.length) {
    const p = todo.pop();
    found.push(p);
    todo.push(...(children.get(p) ?? []));
  }
  return found;
}

// The CPU seconds of process `root` and every process below it from
// start() to stop(), read every `every` ms: a thread seen at the start
// counts from there, one that starts later from nothing, one that ends
// with what was last read of it.
export function cpuMeter(root, { every = 200 } = {}) {
  const first = new Map(), last = new Map();
  const read = (started) => {
    for (const p of descendants(root)) {
      for (const [tid, ns] of taskNs(p)) {
        if (!first.has(tid)) first.set(tid, started ? ns : 0);
        last.set(tid, ns);
      }
    }
  };
  read(true);
  const t0 = performance.now();
  const timer = setInterval(() => read(false), every);
  return {
    // { cpu: CPU seconds, wall: wall seconds }
    stop() {
      clearInterval(timer);
      read(false);
      let ns = 0;
      for (const [tid, v] of last) ns += v - first.get(tid);
      return { cpu: ns / 1e9, wall: (performance.now() - t0) / 1000 };
    },
  };
}

export const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// Runs each of `programs` ({ name: async () => value }) once a round,
// rounds `from` (negative: warm-up, not kept) to `rounds` - 1, in turn,
// the order reversed every other round so that none always goes first;
// { name: [values in round order] }.
export async function alternate(rounds, programs, { from = 0 } = {}) {
  const names = Object.keys(programs), results = Object.fromEntries(names.map((n) => [n, []]));
  for (let r = from, i = 0; r < rounds; ++r, ++i) {
    for (const name of i % 2 === 0 ? names : [...names].reverse()) {
      const value = await programs[name]();
      if (r >= 0) results[name].push(value);
    }
  }
  return results;
}

export function spread(values) {
  const v = [...values].sort((a, b) => a - b);
  const median = v.length % 2 ? v[v.length >> 1] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
  return { min: v[0], median, max: v[v.length - 1] };
}

// 'median (min A, max B; N runs)'
export function describe(values, digits = 3, unit = '') {
  const { min, median, max } = spread(values);
  const f = (x) => x.toFixed(digits) + unit;
  return `${f(median)} (min ${f(min)}, max ${f(max)}; ${values.length} runs)`;
}

export const ratios = (over, under) => over.map((v, i) => v / under[i]);

// execFileSync that says which program failed and what it said: a failed
// run measures nothing.
export function checked(program, args, options = {}) {
  try {
    return execFileSync(program, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });
  } catch (e) {
    const said = (e.stderr?.toString() ?? '').trim().slice(-2000);
    throw new Error(`${program} ${args.join(' ')} failed (status ${e.status ?? e.signal}): ${said}`);
  }
}
