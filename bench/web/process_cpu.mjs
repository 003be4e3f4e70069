// CPU seconds used so far by process `root` and every process below it
// (user and system time from /proc): a browser's CPU is its processes'.
import fs from 'node:fs';

const ticks = 100;   // USER_HZ

export function treeCpu(root) {
  const parent = new Map(), cpu = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(+pid, +f[1]);
      cpu.set(+pid, (+f[11] + +f[12]) / ticks);
    } catch { /* gone */ }
  }
  let total = 0;
  for (const [pid, c] of cpu) {
    for (let p = pid; p; p = parent.get(p)) if (p === root) { total += c; break; }
  }
  return total;
}

const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// CPU seconds per wall second of `browser` while `tab` shows `url`: opened,
// waited on until the expression `ready` holds, one second to settle, then
// ten seconds measured.
export async function pageCpu(browser, tab, url, ready) {
  await tab.open(url);
  await tab.until(ready, 30);
  await sleep(1);
  const c0 = treeCpu(browser.child.pid), t0 = performance.now();
  await sleep(10);
  const c1 = treeCpu(browser.child.pid), t1 = performance.now();
  return (c1 - c0) / ((t1 - t0) / 1000);
}
