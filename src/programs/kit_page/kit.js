// The kit's page: the picture framed and imported, the texts and eyes
// checked as they change, the advert played from them, and the downloads,
// all by the kit's own code in kit.wasm (kit_exports.cpp), the advert's
// module (vorlanmere.js's load) and the GIF's (record.wasm,
// record_exports.cpp). The page calls start(inputs(...)): in the one file
// (kit.html) this script follows vorlanmere.js in the page's one module
// script, its import left out, with everything it needs packed in; in the
// served folder (kit/) the page imports it, and the modules and templates
// are files beside it (make_kit_page.cmake).
import { keyModifiers, keyUsage, load } from './vorlanmere.js';

const $ = (id) => document.getElementById(id);
const band = { first: 19, last: 26 };

async function unpack(base64) {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// What the page starts from, by name (kitModule, playerModule,
// recordModule, exeTemplate, pageTemplate, startBanner, startNotice,
// startNames): those in `files` fetched from beside the page, the others
// unpacked from `packed` (gzipped, base64).
export function inputs(packed, files = {}) {
  return async (name) => {
    if (!(name in files)) return unpack(packed[name]);
    const response = await fetch(new URL(files[name], location.href));
    if (!response.ok) throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
  };
}

// ---- The kit's module ---------------------------------------------------
// It prints nothing and reads no file: the few system calls its C library
// links are answered as on a closed descriptor.
function kitImports() {
  const badDescriptor = () => 8;
  return { wasi_snapshot_preview1: { fd_close: badDescriptor, fd_seek: badDescriptor, fd_write: badDescriptor } };
}

function kitModule(instance) {
  const x = instance.exports;
  x._initialize?.();
  const put = (slot, bytes) => {
    const at = x.slot_space(slot, bytes.length);
    new Uint8Array(x.memory.buffer, at, bytes.length).set(bytes);
  };
  const utf8 = new TextEncoder();
  return {
    x,
    put,
    putText(slot, text) { put(slot, utf8.encode(text)); },
    text() { return new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.text_bytes(), x.text_size())); },
    output() { return new Uint8Array(x.memory.buffer, x.output_bytes(), x.output_size()).slice(); },
  };
}
const slot = { image: 0, banner: 1, notice: 2, names: 3, eyes: 4, exeTemplate: 5, pageTemplate: 6 };

// ---- State ---------------------------------------------------------------
const state = {
  image: null,          // { source: ImageBitmap or canvas, width, height }
  frame: null,          // { left, top, width, height } in the image's pixels
  picture: null,        // the imported picture: 64000 indexes + 768 levels (8-bit)
  pictureNotes: [],
  pictureTrouble: '',   // why the last image chosen is not the picture, until one is
  eyes: [],             // { big, x, y }
  selected: -1,
  board: null,          // the board's image when the check passes
};
let kit, playerModule, recordModule;
// When the last picture was chosen and the preview last started playing
// (performance.now()), and what it started (and from which frame), for
// the benchmark and the tests.
const kitTimes = (globalThis.kitTimes = { chosen: 0, played: 0, load, module: null, board: null });

// ---- Messages beside their fields -----------------------------------------
const fieldLists = ['picture', 'banner', 'notice-1', 'notice-2', 'notice-3', 'title', 'program', 'eyes', 'other'];

// The field a checker's message is about, from its place: board/FILE:LINE:COLUMN
// (the module checks the texts as a folder named board).
function fieldOf(where) {
  const m = /^board\/([a-z]+\.[a-z]+)(?::(\d+)(?::(\d+))?)?/.exec(where);
  if (!m) return ['other', where];
  const [, file, line, column] = m;
  const at = (l) => (column ? `column ${column}` : '') || (l ? `line ${l}` : '');
  switch (file) {
    case 'banner.txt': return ['banner', line ? `line ${line}${column ? `, column ${column}` : ''}` : ''];
    case 'notice.txt': return [Number(line) >= 1 && Number(line) <= 3 ? `notice-${line}` : 'notice-3', at(line)];
    case 'board.txt': return [line === '2' ? 'program' : 'title', column ? `column ${column}` : ''];
    case 'eyes.txt': return ['eyes', line ? `eye ${line}` : ''];
    case 'picture.png': return ['picture', where.slice(m[0].length).replace(/^: /, '')];
    default: return ['other', where];
  }
}

function showMessages(lines) {
  const lists = Object.fromEntries(fieldLists.map((f) => [f, []]));
  for (const line of lines) {
    const m = /^(.*?): (error|warning|note): (.*)$/.exec(line);
    if (!m) continue;
    const [field, place] = fieldOf(m[1]);
    lists[field].push({ level: m[2], text: (place ? place + ': ' : '') + m[2] + ': ' + m[3] });
  }
  if (state.pictureTrouble) lists.picture.unshift({ level: 'warning', text: 'warning: ' + state.pictureTrouble });
  for (const note of state.pictureNotes) lists.picture.push({ level: 'note', text: 'note: ' + note });
  for (const field of fieldLists) {
    const list = $(`messages-${field}`);
    const wanted = lists[field].map((m) => m.level + '\u0000' + m.text).join('\n');
    if (list.dataset.shown === wanted) continue;   // unchanged: nothing to announce again
    list.dataset.shown = wanted;
    list.replaceChildren(...lists[field].map((m) => {
      const li = document.createElement('li');
      li.className = m.level;
      li.textContent = m.text;
      return li;
    }));
    const input = { banner: 'banner', title: 'title', program: 'program' }[field] ?? (field.startsWith('notice') ? field : null);
    if (input) $(input).setAttribute('aria-invalid', lists[field].some((m) => m.level === 'error') ? 'true' : 'false');
  }
}

// ---- The board's files, as the page holds them ------------------------------
function files() {
  const lines = (text) => (text.endsWith('\n') || text === '' ? text : text + '\n');
  return {
    banner: lines($('banner').value),
    notice: [1, 2, 3].map((n) => $(`notice-${n}`).value + '\n').join(''),
    names: `title = ${$('title').value}\nprogram = ${$('program').value}\n`,
    eyes: state.eyes.map((e) => `${e.big ? 'big' : 'small'} ${e.x} ${e.y}\n`).join(''),
  };
}

function check() {
  const f = files();
  kit.putText(slot.banner, f.banner);
  kit.putText(slot.notice, f.notice);
  kit.putText(slot.names, f.names);
  kit.putText(slot.eyes, f.eyes);
  const passed = state.picture !== null && kit.x.check_board() === 1;
  state.board = passed ? kit.output() : null;
  showMessages(kit.text().split('\n'));
  for (const id of ['download-exe', 'download-page', 'download-zip']) $(id).disabled = !passed;
  $('download-gif').disabled = !passed || recording !== null;
  if (passed) $('download-exe').textContent = `${programName()}.EXE`;
  $('status').textContent = passed ? '' : 'The downloads wait until the messages marked error are put right.';
  return passed;
}

// The names the module gives the board checked last: its MS-DOS
// program's, and its short name, which names the other downloads as it
// names `vorlanmere-kit build`'s files.
function moduleText(at) {
  const bytes = new Uint8Array(kit.x.memory.buffer, at);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}
const programName = () => moduleText(kit.x.program_name());
const shortName = () => moduleText(kit.x.short_name());

// ---- The picture -----------------------------------------------------------
// The frame the kit's import takes with no --crop or --focus.
function middleFrame(width, height) {
  if (kit.x.frame_of(width, height, 0, 0, 0, 0, -1, -1) !== 1) return { left: 0, top: 0, width, height };
  const v = new Float64Array(kit.output().buffer);
  return { left: v[0], top: v[1], width: v[2], height: v[3] };
}

async function takeImage(file) {
  kitTimes.chosen = performance.now();
  let bitmap;
  try {
    bitmap = await createImageBitmap(file, { imageOrientation: 'from-image' });
  } catch {
    $('picture-file').value = '';   // so that the input names no file the advert does not show
    keepPicture(`${file.name} could not be read as a picture: choose a PNG or JPEG file`);
    return;
  }
  // The kit's own bound on an image, though the browser has decoded it.
  const tooLarge = moduleText(kit.x.image_size_problem(bitmap.width, bitmap.height));
  if (tooLarge) {
    bitmap.close();
    $('picture-file').value = '';
    keepPicture(`${file.name}: ${tooLarge}`);
    return;
  }
  setImage({ source: bitmap, width: bitmap.width, height: bitmap.height });
}

// An image that did not become the picture leaves the board as it was
// (its picture, notes and downloads), and says so beside the picture
// until a picture is taken.
function keepPicture(reason) {
  state.pictureTrouble = `${reason}; the advert keeps the picture it had`;
  check();
}

function setImage(image) {
  state.image = image;
  state.frame = middleFrame(image.width, image.height);
  $('zoom').value = 1;
  drawFrameView();
  importPicture();
}

// The frame's part of the image, at most twice the picture's size each
// way (as the kit decodes a large JPEG reduced), handed to the kit's
// import, which scales, darkens the band and quantises it.
function importPicture() {
  const { source } = state.image, f = state.frame;
  const scale = Math.min(1, 640 / f.width);
  const w = Math.max(1, Math.round(f.width * scale)), h = Math.max(1, Math.round(f.height * scale));
  const canvas = new OffscreenCanvas(w, h);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.imageSmoothingQuality = 'high';
  context.fillStyle = '#000';
  context.fillRect(0, 0, w, h);
  context.drawImage(source, f.left, f.top, f.width, f.height, 0, 0, w, h);
  const rgba = context.getImageData(0, 0, w, h).data;
  const rgb = new Uint8Array(w * h * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  kit.put(slot.image, rgb);
  if (kit.x.import_picture(w, h, 0, 0, w, h) !== 1) {
    keepPicture(kit.text());
    return;
  }
  state.pictureTrouble = '';
  state.pictureNotes = kit.text().split('\n').filter((n) => n && !n.startsWith('scaled up'));
  if (f.width < 320 || f.height < 240)
    state.pictureNotes.push(`the frame is ${Math.round(f.width)} x ${Math.round(f.height)} pixels of the image, so the picture will look blurred: zoom out, or choose a larger image`);
  state.picture = new Uint8Array(kit.x.memory.buffer, kit.x.picture_bytes(), 64000 + 768).slice();
  changed();
}

// The image fitted into the frame view, with the frame and its band.
function viewScale() {
  const c = $('frame-view'), { width, height } = state.image;
  const s = Math.min(c.width / width, c.height / height);
  return { s, ox: (c.width - width * s) / 2, oy: (c.height - height * s) / 2 };
}

function drawFrameView() {
  const c = $('frame-view'), g = c.getContext('2d');
  g.fillStyle = '#000';
  g.fillRect(0, 0, c.width, c.height);
  if (!state.image) return;
  const { s, ox, oy } = viewScale(), f = state.frame;
  g.drawImage(state.image.source, ox, oy, state.image.width * s, state.image.height * s);
  const x = ox + f.left * s, y = oy + f.top * s, w = f.width * s, h = f.height * s;
  g.fillStyle = 'rgba(0, 0, 0, 0.55)';
  g.fillRect(0, 0, c.width, y);
  g.fillRect(0, y + h, c.width, c.height - y - h);
  g.fillRect(0, y, x, h);
  g.fillRect(x + w, y, c.width - x - w, h);
  g.fillStyle = 'rgba(255, 215, 95, 0.35)';
  g.fillRect(x, y + (h * band.first) / 200, w, (h * (band.last - band.first + 1)) / 200);
  g.strokeStyle = '#ffd75f';
  g.lineWidth = 2;
  g.strokeRect(x, y, w, h);
}

// Moves and sizes the frame, kept 4:3 and inside the image.
function placeFrame(left, top, width) {
  const { width: iw, height: ih } = state.image;
  const full = middleFrame(iw, ih);
  width = Math.min(full.width, Math.max(8, width));
  const height = (width * full.height) / full.width;
  state.frame = {
    left: Math.min(iw - width, Math.max(0, left)),
    top: Math.min(ih - height, Math.max(0, top)),
    width, height,
  };
  drawFrameView();
  importSoon();
}

let importTimer = 0;
function importSoon() {
  clearTimeout(importTimer);
  importTimer = setTimeout(importPicture, 120);
}

function zoomTo(zoom) {
  const f = state.frame, full = middleFrame(state.image.width, state.image.height);
  const width = full.width / zoom;
  placeFrame(f.left + (f.width - width) / 2, f.top + (f.height - (width * 3) / 4) / 2, width);
}

function frameViewControls() {
  const c = $('frame-view');
  let drag = null;
  c.addEventListener('pointerdown', (e) => {
    if (!state.image) return;
    c.setPointerCapture(e.pointerId);
    drag = { x: e.offsetX, y: e.offsetY, left: state.frame.left, top: state.frame.top };
  });
  c.addEventListener('pointermove', (e) => {
    if (!drag) return;
    const { s } = viewScale(), k = c.width / c.clientWidth;
    placeFrame(drag.left + ((e.offsetX - drag.x) * k) / s, drag.top + ((e.offsetY - drag.y) * k) / s, state.frame.width);
  });
  c.addEventListener('pointerup', () => { drag = null; });
  c.addEventListener('wheel', (e) => {
    if (!state.image) return;
    e.preventDefault();
    const zoom = Math.min(8, Math.max(1, Number($('zoom').value) * (e.deltaY < 0 ? 1.1 : 1 / 1.1)));
    $('zoom').value = zoom;
    zoomTo(zoom);
  }, { passive: false });
  c.addEventListener('keydown', (e) => {
    if (!state.image) return;
    const f = state.frame, step = f.width / 20;
    const moves = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] };
    if (moves[e.key]) {
      e.preventDefault();
      placeFrame(f.left + moves[e.key][0], f.top + moves[e.key][1], f.width);
    } else if (e.key === '+' || e.key === '=' || e.key === '-') {
      e.preventDefault();
      const zoom = Math.min(8, Math.max(1, Number($('zoom').value) * (e.key === '-' ? 1 / 1.1 : 1.1)));
      $('zoom').value = zoom;
      zoomTo(zoom);
    }
  });
  $('zoom').addEventListener('input', () => state.image && zoomTo(Number($('zoom').value)));
  $('picture-file').addEventListener('change', (e) => e.target.files[0] && takeImage(e.target.files[0]));
  const drop = document.body;
  drop.addEventListener('dragover', (e) => { e.preventDefault(); $('drop').classList.add('over'); });
  drop.addEventListener('dragleave', () => $('drop').classList.remove('over'));
  drop.addEventListener('drop', (e) => {
    e.preventDefault();
    $('drop').classList.remove('over');
    const file = [...(e.dataTransfer?.files ?? [])][0];
    if (file) takeImage(file);
  });
}

// A picture to start from before one is chosen: a dusk sky over hills.
function startingImage() {
  const c = new OffscreenCanvas(640, 480), g = c.getContext('2d');
  const sky = g.createLinearGradient(0, 0, 0, 480);
  sky.addColorStop(0, '#0b1a4a');
  sky.addColorStop(0.55, '#7a3f8f');
  sky.addColorStop(0.75, '#f08a4b');
  g.fillStyle = sky;
  g.fillRect(0, 0, 640, 480);
  g.fillStyle = '#1b1030';
  g.beginPath();
  g.moveTo(0, 480);
  for (let x = 0; x <= 640; x += 16) g.lineTo(x, 380 + 30 * Math.sin(x / 70) + 18 * Math.sin(x / 23));
  g.lineTo(640, 480);
  g.fill();
  return { source: c, width: 640, height: 480 };
}

// ---- Eyes ------------------------------------------------------------------
function drawEyeList() {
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
    list_focus(i);
    changed();
  } else if (e.key === 'Delete' || e.key === 'Backspace') {
    e.preventDefault();
    removeEye(i);
  }
}

function addEye(big, at) {
  state.eyes.push({ big, x: at.x, y: at.y });
  state.selected = state.eyes.length - 1;
  drawEyeList();
  changed();
}

function list_focus(i) { $('eye-list').children[i]?.querySelector('.eye-name')?.focus(); }

function removeEye(i) {
  state.eyes.splice(i, 1);
  state.selected = Math.min(state.selected, state.eyes.length - 1);
  drawEyeList();
  list_focus(Math.max(0, i - 1));
  changed();
}

// The picture's pixel under a pointer on the preview.
function picturePoint(e) {
  const r = $('screen').getBoundingClientRect();
  return {
    x: Math.min(319, Math.max(0, Math.floor(((e.clientX - r.left) / r.width) * 320))),
    y: Math.min(199, Math.max(0, Math.floor(((e.clientY - r.top) / r.height) * 200))),
  };
}

function previewControls() {
  const c = $('screen');
  let drag = -1, moved = false;
  c.addEventListener('pointerdown', (e) => {
    const click = document.querySelector('input[name=click]:checked').value;
    if (click === 'key') {
      player?.exports.key_down(0x28, 0);
      return;
    }
    const p = picturePoint(e);
    const near = state.eyes.findIndex((eye) => Math.abs(eye.x - p.x) <= (eye.big ? 15 : 4) && Math.abs(eye.y - p.y) <= (eye.big ? 12 : 4));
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
  c.addEventListener('keydown', (e) => {
    if (!player) return;
    const what = player.exports.key_down(keyUsage(e.code), keyModifiers(e));
    if (what === 1 && !player.exports.advert_over()) e.preventDefault();
  });
  $('replay').addEventListener('click', () => restart('start'));
  // Without a pointer: an eye of the kind a click places, in the middle,
  // its entry focused so that the arrow keys move it.
  $('add-eye').addEventListener('click', () => {
    addEye(document.querySelector('input[name=click]:checked').value === 'big', { x: 160, y: 100 });
    list_focus(state.eyes.length - 1);
  });
}

// ---- The preview -----------------------------------------------------------
let player = null, clock = null, image = null;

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

async function restart(from) {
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
  image = null;
  const test = new URLSearchParams(location.search).get('t');
  if (test !== null) {
    pc.runTo({ seconds: Number(test) });
    present();
    document.documentElement.dataset.frame = pc.exports.shown_frame();
    return;
  }
  clock = { start: performance.now(), frame: pc.exports.shown_frame(), rate: pc.exports.frame_rate() };
  document.documentElement.dataset.frame = pc.exports.shown_frame();
  present();
  Object.assign(kitTimes, { played: performance.now(), module: playerModule, board, from: pc.exports.shown_frame() });
}

// The picture sharply scaled for the canvas's size on the screen.
function present() {
  const x = player.exports, c = $('screen');
  const dpr = window.devicePixelRatio || 1;
  const rows = x.render(Math.round(c.clientWidth * dpr) || 640, Math.round(c.clientHeight * dpr) || 480);
  const w = x.image_width(), h = x.image_height();
  if (c.width !== w || c.height !== h) {
    c.width = w;
    c.height = h;
    image = null;
  }
  if (rows === 0 && image) return;
  if (!image || image.data.buffer !== x.memory.buffer || image.data.byteOffset !== x.image()) {
    image = new ImageData(new Uint8ClampedArray(x.memory.buffer, x.image(), w * h * 4), w, h);
  }
  c.getContext('2d', { alpha: false }).putImageData(image, 0, 0, 0, rows === 0 ? 0 : x.render_first(), w, rows === 0 ? h : rows);
}

function tick(now) {
  requestAnimationFrame(tick);
  if (!player || !clock || document.hidden) return;
  const due = clock.frame + Math.floor(((now - clock.start) / 1000) * clock.rate);
  if (due - player.exports.shown_frame() > 8) {   // far behind (stalled): go on from here
    clock = { ...clock, start: now, frame: player.exports.shown_frame() };
  }
  if (due > player.exports.shown_frame()) player.runTo({ frame: due });
  document.documentElement.dataset.frame = player.exports.shown_frame();
  present();
}

// Something of the board changed: check it, and play it when it passes.
function changed() {
  if (check()) restart(document.querySelector('input[name=restart]:checked').value);
}

// ---- Downloads -------------------------------------------------------------
function save(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  $('status').textContent = `${name} is downloaded (${bytes.length.toLocaleString('en')} bytes).`;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes, crc = 0) {
  crc = ~crc >>> 0;
  for (const b of bytes) crc = crcTable[(crc ^ b) & 0xff] ^ (crc >>> 8);
  return ~crc >>> 0;
}

async function zlib(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The imported picture as the kit writes picture.png: 320 x 200, 8-bit
// palette, without the eyes (eyes.txt paints them as the board is read).
async function picturePng() {
  const chunks = [Uint8Array.of(137, 80, 78, 71, 13, 10, 26, 10)];
  const chunk = (type, data) => {
    const out = new Uint8Array(12 + data.length), view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    out.set(new TextEncoder().encode(type), 4);
    out.set(data, 8);
    view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
    chunks.push(out);
  };
  const head = new Uint8Array(13), view = new DataView(head.buffer);
  view.setUint32(0, 320);
  view.setUint32(4, 200);
  head.set([8, 3, 0, 0, 0], 8);
  chunk('IHDR', head);
  chunk('PLTE', state.picture.subarray(64000));
  const rows = new Uint8Array(200 * 321);
  for (let y = 0; y < 200; ++y) rows.set(state.picture.subarray(y * 320, y * 320 + 320), y * 321 + 1);
  chunk('IDAT', await zlib(rows));
  chunk('IEND', new Uint8Array(0));
  return concat(chunks);
}

function concat(parts) {
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

// A zip of stored files in one folder (the ones `unzip` and every
// archiver read), dated 1980-01-01 so the same board gives the same bytes.
function zip(folder, entries) {
  const local = [], central = [];
  let offset = 0;
  for (const [name, data] of entries) {
    const path = new TextEncoder().encode(`${folder}/${name}`);
    const crc = crc32(data);
    const head = new Uint8Array(30 + path.length), h = new DataView(head.buffer);
    h.setUint32(0, 0x04034b50, true);
    h.setUint16(4, 20, true);
    h.setUint16(8, 0, true);
    h.setUint16(12, 0x21, true);   // 1980-01-01
    h.setUint32(14, crc, true);
    h.setUint32(18, data.length, true);
    h.setUint32(22, data.length, true);
    h.setUint16(26, path.length, true);
    head.set(path, 30);
    const entry = new Uint8Array(46 + path.length), c = new DataView(entry.buffer);
    c.setUint32(0, 0x02014b50, true);
    c.setUint16(4, 0x031e, true);  // made on Unix, so the mode below counts
    c.setUint16(6, 20, true);
    c.setUint16(14, 0x21, true);
    c.setUint32(16, crc, true);
    c.setUint32(20, data.length, true);
    c.setUint32(24, data.length, true);
    c.setUint16(28, path.length, true);
    c.setUint32(38, 0o100644 << 16, true);
    c.setUint32(42, offset, true);
    entry.set(path, 46);
    local.push(head, data);
    central.push(entry);
    offset += head.length + data.length;
  }
  const size = central.reduce((n, p) => n + p.length, 0);
  const end = new Uint8Array(22), e = new DataView(end.buffer);
  e.setUint32(0, 0x06054b50, true);
  e.setUint16(8, entries.length, true);
  e.setUint16(10, entries.length, true);
  e.setUint32(12, size, true);
  e.setUint32(16, offset, true);
  return concat([...local, ...central, end]);
}

function downloads() {
  $('download-exe').addEventListener('click', () => {
    if (!check()) return;
    if (kit.x.write_program() !== 1) return showDownloadError(kit.text());
    save(`${programName()}.EXE`, kit.output(), 'application/x-msdownload');
  });
  $('download-page').addEventListener('click', () => {
    if (!check()) return;
    if (kit.x.write_page() !== 1) return showDownloadError(kit.text());
    save(`${shortName()}.html`, kit.output(), 'text/html');
  });
  $('download-zip').addEventListener('click', async () => {
    if (!check()) return;
    const f = files(), utf8 = new TextEncoder();
    const entries = [['banner.txt', utf8.encode(f.banner)], ['notice.txt', utf8.encode(f.notice)],
      ['board.txt', utf8.encode(f.names)]];
    if (state.eyes.length) entries.push(['eyes.txt', utf8.encode(f.eyes)]);
    entries.push(['picture.png', await picturePng()]);
    save(`${shortName()}.zip`, zip(shortName(), entries), 'application/zip');
  });
  $('download-gif').addEventListener('click', recordGif);
  $('cancel-gif').addEventListener('click', () => endRecording('The GIF was cancelled; nothing was downloaded.'));
}

// ---- The GIF ---------------------------------------------------------------
// record.wasm plays the board in virtual time as vorlanmere-record does and
// codes the recorder's GIF; that takes longer than a frame, so it runs in
// a worker (made from this function's text, a blob: URL, which a page
// opened from disk may start too) that tells how far it has come.
function recordingWorker() {
  onmessage = async ({ data: { module, board } }) => {
    const closed = () => 8;
    const { exports: x } = await WebAssembly.instantiate(module, {
      record: { progress: (seconds) => postMessage({ seconds }) },
      wasi_snapshot_preview1: { fd_close: closed, fd_seek: closed, fd_write: closed },
    });
    x._initialize?.();
    new Uint8Array(x.memory.buffer, x.board_space(), board.length).set(board);
    if (x.record(board.length) !== 1) {
      postMessage({ error: new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.error_text(), x.error_size())) });
      return;
    }
    const gif = new Uint8Array(x.memory.buffer, x.gif_bytes(), x.gif_size()).slice();
    postMessage({ gif }, [gif.buffer]);
  };
}
const recordingScript = URL.createObjectURL(new Blob([`(${recordingWorker})();`], { type: 'text/javascript' }));
// What a plain run records: Enter at 8 s, the advert's end about 1.9 s
// later, 2 s of DOS's prompt (vorlanmere-record's summary says 11.9 s).
const recordingLength = 11.9;
let recording = null;   // the worker, while the GIF is made

function showRecording(seconds) {
  const percent = Math.min(99, Math.round((100 * seconds) / recordingLength));
  const bar = $('gif-progress');
  bar.value = percent;
  bar.setAttribute('aria-valuetext', `${seconds.toFixed(1)} of about ${recordingLength} s of the advert recorded`);
}

function endRecording(status) {
  recording?.terminate();
  recording = null;
  $('gif-recording').hidden = true;
  $('download-gif').disabled = state.board === null;
  if (status) $('status').textContent = status;
}

function recordGif() {
  if (recording || !check()) return;
  const name = `${shortName()}.gif`, started = performance.now();
  recording = new Worker(recordingScript);
  recording.onmessage = ({ data }) => {
    if (data.seconds !== undefined) return showRecording(data.seconds);
    endRecording();
    if (data.error) return showDownloadError(`the GIF could not be made: ${data.error}`);
    kitTimes.gif = performance.now() - started;
    save(name, data.gif, 'image/gif');
  };
  recording.onerror = (e) => {
    e.preventDefault();
    endRecording();
    showDownloadError(`the GIF could not be made: ${e.message}`);
  };
  recording.postMessage({ module: recordModule, board: state.board });
  $('download-gif').disabled = true;
  showRecording(0);
  $('gif-recording').hidden = false;
  $('status').textContent = `Recording ${name}: the advert runs on the emulated PC, as vorlanmere-record runs it…`;
}

function showDownloadError(text) {
  const li = document.createElement('li');
  li.className = 'error';
  li.textContent = 'error: ' + text;
  $('messages-other').replaceChildren(li);
}

// ---- Start -----------------------------------------------------------------
export async function start(input) {
  let loaded;
  try {
    loaded = await Promise.all(['kitModule', 'playerModule', 'recordModule', 'exeTemplate', 'pageTemplate', 'startBanner',
      'startNotice', 'startNames'].map(input));
  } catch (e) {
    $('status').textContent = `The kit cannot start: ${e.message}`;
    throw e;
  }
  const [kitBytes, playerBytes, recordBytes, exeTemplate, pageTemplate, banner, notice, names] = loaded;
  const { instance } = await WebAssembly.instantiate(kitBytes, kitImports());
  kit = kitModule(instance);
  globalThis.kit = kit;
  playerModule = await WebAssembly.compile(playerBytes);
  recordModule = await WebAssembly.compile(recordBytes);
  kit.put(slot.exeTemplate, exeTemplate);
  kit.put(slot.pageTemplate, pageTemplate);
  const text = (b) => new TextDecoder().decode(b);
  $('banner').value = text(banner);
  text(notice).split('\n').slice(0, 3).forEach((line, i) => { $(`notice-${i + 1}`).value = line.replace(/\r$/, ''); });
  for (const line of text(names).split('\n')) {
    const m = /^\s*(title|program)\s*=\s*(.*?)\s*$/.exec(line);
    if (m) $(m[1]).value = m[2];
  }
  for (const id of ['banner', 'notice-1', 'notice-2', 'notice-3', 'title', 'program'])
    $(id).addEventListener('input', changed);
  frameViewControls();
  previewControls();
  downloads();
  requestAnimationFrame(tick);
  setImage(startingImage());
  document.documentElement.dataset.ready = 'true';
}
