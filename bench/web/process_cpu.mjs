// Chromium's CPU while a tab shows a page, for the page benchmarks.
import { cpuMeter, sleep } from '../common/runs.mjs';

// CPU seconds per wall second of `browser` (all its processes) while `tab`
// shows `url`: opened, waited on until the expression `ready` holds, one
// second to settle, then `seconds` measured.
export async function pageCpu(browser, tab, url, ready, seconds = 10) {
  await tab.open(url);
  await tab.until(ready, 30);
  await sleep(1);
  const meter = cpuMeter(browser.child.pid);
  await sleep(seconds);
  const { cpu, wall } = meter.stop();
  return cpu / wall;
}
