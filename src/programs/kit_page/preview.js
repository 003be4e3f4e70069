// The preview: the board played by the advert's own module and player
// (vorlanmere.js) on the canvas #screen, paced as the advert's page is;
// a click on it places an eye (or presses Enter), and it takes the
// advert's keys while it has the focus.
import { giveKey, load, pacer, runTestMode, screen } from './player.js';
import { addEye, drawEyeList, freePlace, listFocus, reach } from './eyes.js';
import { $, changed, kitTimes, state } from './state.js';

kitTimes.load = load;
let playerModule = null, player = null, view = null, pacing = null;

// The picture's pixel under a pointer on the preview.
function picturePoint(e) {
  const r = $('screen').getBoundingClientRect();
  return {
    x: Math.min(319, Math.max(0, Math.floor(((e.clientX - r.left) / r.width) * 320))),
    y: Math.min(199, Math.max(0, Math.floor(((e.clientY - r.top) / r.height) * 200))),
  };
}

export function previewControls() {
  const c = $('screen');
  let drag = -1, moved = false;
  c.addEventListener('pointerdown', (e) => {
    const click = document.querySelector('input[name=click]:checked').value;
    if (click === 'key') {
      player?.exports.key_down(0x28, 0);
      return;
    }
    const p = picturePoint(e);
    const near = state.eyes.findIndex((eye) => Math.abs(eye.x - p.x) <= reach(eye).x && Math.abs(eye.y - p.y) <= reach(eye).y);
    if (near >= 0) {
      drag = near;
      moved = false;
      state.selected = near;
      c.setPointerCapture(e.pointerId);
      drawEyeList();
      return;
    }
    addEye(click === 'big', p);
  });
  c.addEventListener('pointermove', (e) => {
    if (drag < 0) return;
    const p = picturePoint(e);
    Object.assign(state.eyes[drag], p);
    moved = true;
    drawEyeList();
  });
  c.addEventListener('pointerup', () => {
    if (drag >= 0 && moved) changed();
    drag = -1;
  });
  // The advert's keys while it has the focus, but Tab and Shift+Tab, which
  // move on: the preview holds no one's focus.
  c.addEventListener('keydown', (e) => {
    if (player && e.key !== 'Tab') giveKey(player, e);
  });
  $('replay').addEventListener('click', () => restart('start'));
  // Without a pointer: an eye of the kind a click places, in the middle or
  // the free place nearest it, its entry focused so that the arrow keys
  // move it.
  $('add-eye').addEventListener('click', () => {
    const big = document.querySelector('input[name=click]:checked').value === 'big';
    addEye(big, freePlace(big, { x: 160, y: 100 }));
    listFocus(state.eyes.length - 1);
  });
}

// The reveal begins in the frame in which the program sets mode 13h, once
// DOS's screen has faded out, as the event log tells it (a line "TIME
// FRAME 0 19 ...": mode_set, 13h). The advert runs as always; the preview
// only starts showing it there.
const modeSetFrame = (pc) => Number(/^\d+ (\d+) 0 19 /m.exec(pc.log())?.[1] ?? -1);
let revealFrame = 0;   // the last board's: the next one's is looked for from there on

// Runs the program on to the reveal's frame; false when it has passed it
// (the reveal came sooner than the last board's).
function runToReveal(pc) {
  pc.exports.log_events(1);
  pc.runTo({ frame: revealFrame });
  while (modeSetFrame(pc) < 0 && pc.exports.seconds() < 10) pc.runTo({ frame: pc.exports.shown_frame() + 1 });
  pc.exports.log_events(0);
  if (modeSetFrame(pc) !== pc.exports.shown_frame()) return false;
  revealFrame = pc.exports.shown_frame();
  return true;
}

export async function restart(from) {
  if (!state.board) return;
  const board = state.board;
  let pc = await load(playerModule, board);
  if (board !== state.board) return;   // a newer change came meanwhile
  pc.runTo({ frame: 0 });
  if (from === 'reveal' && !runToReveal(pc)) {
    revealFrame = 0;
    pc = await load(playerModule, board);
    if (board !== state.board) return;
    pc.runTo({ frame: 0 });
    runToReveal(pc);
  }
  if (from === 'banner') pc.runTo({ seconds: 5 });
  player = pc;
  globalThis.kitPreview = pc;          // for the console and for tests
  const frame = () => { document.documentElement.dataset.frame = pc.exports.shown_frame(); };
  if (runTestMode(pc)) {
    present();
    frame();
    return;
  }
  pacing.play(pc, { ran: frame, present });
  frame();
  present();
  Object.assign(kitTimes, { played: performance.now(), module: playerModule, board, from: pc.exports.shown_frame() });
}

// The picture sharply scaled for the canvas's size on the screen.
function present() {
  const c = $('screen'), dpr = window.devicePixelRatio || 1;
  view.draw(player, Math.round(c.clientWidth * dpr) || 640, Math.round(c.clientHeight * dpr) || 480);
}

// The preview played from the advert's module (compiled).
export function startPreview(module) {
  playerModule = module;
  view = screen($('screen'));
  pacing = pacer();
}
