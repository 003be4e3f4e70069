// The eyes: listed, moved by the arrow keys, removed.
import { $, changed, state } from './state.js';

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

