// Debian's Chromium, headless, driven over the DevTools protocol on a pipe
// (--remote-debugging-pipe: JSON messages ended by NUL on fds 3 and 4),
// so nothing but node and the browser is needed.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

export async function launch({ width = 1000, height = 700 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanmere-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps', '--mute-audio',
    '--hide-scrollbars', '--force-color-profile=srgb', '--disable-dev-shm-usage', `--window-size=${width},${height}`,
    `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank',
  ];
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const child = spawn(chromiumPath, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const send = child.stdio[3], receive = child.stdio[4];
  let next = 1;
  const waiting = new Map();
  const listeners = [];
  let buffered = '';
  receive.on('data', (chunk) => {
    buffered += chunk.toString('utf8');
    let end;
    while ((end = buffered.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffered.slice(0, end));
      buffered = buffered.slice(end + 1);
      if (message.id && waiting.has(message.id)) {
        const { resolve, reject, method } = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const l of listeners) l(message);
      }
    }
  });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const call = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, { resolve, reject, method });
    send.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
  });
  const browser = {
    child, call, stderr: () => stderr,
    on(listener) { listeners.push(listener); },
    async page() {
      const { targetInfos } = await call('Target.getTargets');
      const page = targetInfos.find((t) => t.type === 'page');
      const { sessionId } = await call('Target.attachToTarget', { targetId: page.targetId, flatten: true });
      return makePage(browser, sessionId);
    },
    async close() {
      call('Browser.close').catch(() => {});
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  return browser;
}

async function makePage(browser, sessionId) {
  const call = (method, params) => browser.call(method, params, sessionId);
  const problems = [];
  browser.on((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.exceptionThrown') problems.push(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text);
    if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'error' || m.params.type === 'warning'))
      problems.push(`console.${m.params.type}: ${m.params.args.map((a) => a.value ?? a.description).join(' ')}`);
    if (m.method === 'Log.entryAdded' && (m.params.entry.level === 'error' || m.params.entry.level === 'warning'))
      problems.push(`log ${m.params.entry.level}: ${m.params.entry.text} ${m.params.entry.url ?? ''}`);
  });
  await call('Runtime.enable');
  await call('Log.enable');
  await call('Page.enable');
  const page = {
    call, problems,
    async size(width, height, deviceScaleFactor = 1) {
      await call('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: false });
    },
    async open(url) {
      const loaded = new Promise((resolve) => browser.on((m) => {
        if (m.sessionId === sessionId && m.method === 'Page.loadEventFired') resolve();
      }));
      const { errorText } = await call('Page.navigate', { url });
      if (errorText) throw new Error(`${url}: ${errorText}`);
      let timer;
      const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${url} did not load`)), 30000); });
      await Promise.race([loaded, late]).finally(() => clearTimeout(timer));
    },
    async evaluate(expression) {
      const r = await call('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
      return r.result.value;
    },
    async until(expression, seconds = 30) {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        const v = await page.evaluate(expression);
        if (v) return v;
        if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    },
    async key(code, key, keyCode) {
      for (const type of ['rawKeyDown', 'keyUp'])
        await call('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: keyCode });
    },
    // The canvas's pixels and where it lies on the page, in CSS pixels.
    async canvas() {
      const v = await page.evaluate(`(() => {
        const c = document.getElementById('screen');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let s = '';
        for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
        const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, rect: [r.x, r.y, r.width, r.height], rgba: btoa(s) };
      })()`);
      return { ...v, rgba: Buffer.from(v.rgba, 'base64') };
    },
  };
  return page;
}

export function chromiumAvailable() {
  try {
    fs.accessSync(chromiumPath, fs.constants.X_OK);
    return true;
  } catch {
    return false;
  }
}
