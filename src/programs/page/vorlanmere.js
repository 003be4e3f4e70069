// The advert's page: the player (player.js) on a canvas filling the
// window, the closing notice laid over it as text, keys and taps for the
// PC, full screen by F11 or a double click, and a test mode.
import { giveKey, load, pacer, runTestMode, screen } from './player.js';

const enter = 0x28;

// The page: plays the program from `bytes` (a module's bytes, or a
// promise of a fetch Response) with the board `board` on the canvas #screen.
export async function play(bytes, board) {
  let pc;
  try {
    const b = await bytes;
    if (b instanceof Response && !b.ok) throw new Error(`${b.url}: ${b.status} ${b.statusText}`);
    pc = await load(b instanceof Response ? await b.arrayBuffer() : b, board);
  } catch (error) {
    document.getElementById('trouble').hidden = false;
    throw error;
  }
  globalThis.vorlanmere = pc;   // for the console and for tests
  const notice = closingNotice(pc);
  const present = windowPresenter(pc, notice);
  notice.placed = present;
  takeKeys(pc);
  takeClicks(pc, notice.element);
  addEventListener('resize', () => present());
  // A move to a screen of another pixel density fires no resize.
  (function watchDensity() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      present();
      watchDensity();
    }, { once: true });
  })();

  // The opening frame: the DOS screen, with the program started.
  pc.runTo({ frame: 0 });
  present();
  if (runTestMode(pc)) {
    notice.show();
    present();
    document.documentElement.dataset.frame = pc.exports.shown_frame();
    return pc;
  }
  pacer().play(pc, { ran: () => notice.show(), present });
  return pc;
}

// The picture fitted into the window at its pixel density, the canvas
// laid over the 4:3 picture, and the notice over the text screen.
function windowPresenter(pc, notice) {
  const canvas = document.getElementById('screen');
  const picture = screen(canvas);
  let target = '';
  const present = (again = false) => {
    const dpr = window.devicePixelRatio || 1;
    const t = picture.draw(pc, Math.round(innerWidth * dpr), Math.round(innerHeight * dpr)).map((v) => v / dpr);
    if (t.join() === target && !again) return;
    target = t.join();
    Object.assign(canvas.style, { left: t[0] + 'px', top: t[1] + 'px', width: t[2] + 'px', height: t[3] + 'px' });
    notice.place(t, canvas);
  };
  return present;
}

// The closing notice as text laid over the text screen's cells, clear
// where it is not selected, so it can be selected where it is seen.
function closingNotice(pc) {
  const element = document.getElementById('notice');
  const notice = {
    element,
    placed: () => {},
    show() {
      if (!element.hidden || !pc.exports.advert_over()) return;
      element.textContent = pc.screenText();
      element.hidden = false;
      notice.placed(true);
    },
    place(t, canvas) {
      if (element.hidden) return;
      const cellW = t[2] / 80, cellH = t[3] / 25;
      element.style.fontSize = cellH * 0.8 + 'px';
      element.style.lineHeight = cellH + 'px';
      const context = canvas.getContext('2d', { alpha: false });
      const probe = context.font;
      context.font = `${cellH * 0.8}px ${getComputedStyle(element).fontFamily}`;
      const advance = context.measureText('MMMMMMMMMM').width / 10 || cellW;
      context.font = probe;
      Object.assign(element.style, {
        left: t[0] + 'px', top: t[1] + 'px', transform: `scaleX(${cellW / advance})`,
      });
    },
  };
  return notice;
}

// Keys by position; F11 (and Alt+Enter) is full screen, as in the window.
function takeKeys(pc) {
  document.addEventListener('keydown', (e) => {
    if (giveKey(pc, e) !== 2) return;
    e.preventDefault();
    if (!e.repeat) toggleFullScreen();
  });
}

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen?.();
  else document.documentElement.requestFullscreen?.().catch(() => {});
}

// A tap or a click is Enter, a double click is full screen: a click
// waits to be sure it is not the first of two. The notice's text is for
// selecting.
function takeClicks(pc, notice) {
  let click = 0;
  document.addEventListener('click', (e) => {
    if (e.target === notice) return;
    clearTimeout(click);
    if (e.detail > 1) return;
    click = setTimeout(() => pc.exports.key_down(enter, 0), e.pointerType === 'touch' ? 0 : 250);
  });
  document.addEventListener('dblclick', (e) => {
    if (e.target === notice) return;
    clearTimeout(click);
    toggleFullScreen();
  });
}
