// The eyes: listed, moved by the arrow keys, removed.
import { kit } from './kit_module.js';
import { $, changed, state } from './state.js';

// How far an eye reaches from its centre, rim included, as the checker
// measures it (a small eye is 9 x 9 pixels, a big one 31 x 25).
export const reach = (eye) => (eye.big ? { x: 15, y: 12 } : { x: 4, y: 4 });

// Whether an eye may stand at its place among `others`, by the checker's
// rules: inside the picture, clear of the banner's band, overlapping none.
function fits(eye, others, band) {
  const r = reach(eye);
  if (eye.x - r.x < 0 || eye.x + r.x > 319 || eye.y - r.y < 0 || eye.y + r.y > 199) return false;
  if (eye.y + r.y >= band.first && eye.y - r.y <= band.last) return false;
  return others.every((o) => Math.abs(o.x - eye.x) > reach(o).x + r.x || Math.abs(o.y - eye.y) > reach(o).y + r.y);
}

// The free place nearest `at` for an eye of that size (`at` itself when
// none is free: the checker then says why).
export function freePlace(big, at) {
  const band = { first: kit.x.band_first_row(), last: kit.x.band_last_row() };
  let best = null, distance = Infinity;
  for (let y = 0; y < 200; ++y) {
    for (let x = 0; x < 320; ++x) {
      const d = (x - at.x) ** 2 + (y - at.y) ** 2;
      if (d < distance && fits({ big, x, y }, state.eyes, band)) {
        best = { x, y };
        distance = d;
      }
    }
  }
  return best ?? at;
}

export function drawEyeList() {
  const list = $('eye-list');
  list.replaceChildren(...state.eyes.map((e, i) => {
    const li = document.createElement('li');
    li.setAttribute('aria-current', i === state.selected ? 'true' : 'false');
    const name = document.createElement('button');
    name.type = 'button';
    name.className = 'eye-name';
    name.textContent = `eye ${i + 1}: ${e.big ? 'big' : 'small'} at (${e.x}, ${e.y})`;
    name.setAttribute('aria-label', `${name.textContent}; arrow keys move it, Delete removes it`);
    name.addEventListener('click', () => { state.selected = i; drawEyeList(); });
    name.addEventListener('keydown', (k) => eyeKey(k, i));
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.setAttribute('aria-label', `Remove eye ${i + 1}`);
    remove.addEventListener('click', () => removeEye(i));
    li.append(name, remove);
    return li;
  }));
}

function eyeKey(e, i) {
  const step = e.shiftKey ? 10 : 1;
  const moves = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] };
  if (moves[e.key]) {
    e.preventDefault();
    const eye = state.eyes[i];
    eye.x = Math.min(319, Math.max(0, eye.x + moves[e.key][0]));
    eye.y = Math.min(199, Math.max(0, eye.y + moves[e.key][1]));
    state.selected = i;
    drawEyeList();
    listFocus(i);
    changed();
  } else if (e.key === 'Delete' || e.key === 'Backspace') {
    e.preventDefault();
    removeEye(i);
  }
}

// The eyes of a board opened or kept, in place of the page's.
export function setEyes(eyes) {
  state.eyes = eyes.map(({ big, x, y }) => ({ big: Boolean(big), x, y }));
  state.selected = -1;
  drawEyeList();
}

// The eyes of an eyes.txt (lines `small X Y` or `big X Y`, a comment after
// #), and the lines that are none, by number.
export function eyesOf(text) {
  const eyes = [], others = [];
  text.split(/\r?\n/).forEach((line, i) => {
    const words = line.replace(/#.*/, '').trim();
    if (!words) return;
    const m = /^(small|big)\s+(\d{1,3})\s+(\d{1,3})$/.exec(words);
    if (m) eyes.push({ big: m[1] === 'big', x: Number(m[2]), y: Number(m[3]) });
    else others.push(i + 1);
  });
  return { eyes, others };
}

export function addEye(big, at) {
  state.eyes.push({ big, x: at.x, y: at.y });
  state.selected = state.eyes.length - 1;
  drawEyeList();
  changed();
}

export function listFocus(i) { $('eye-list').children[i]?.querySelector('.eye-name')?.focus(); }

function removeEye(i) {
  state.eyes.splice(i, 1);
  state.selected = Math.min(state.selected, state.eyes.length - 1);
  drawEyeList();
  listFocus(Math.max(0, i - 1));
  changed();
}

