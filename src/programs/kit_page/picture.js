// The picture: an image chosen (or dropped), its frame placed by pointer
// or keys, and the framed part imported by the kit's module.
import { check } from './board.js';
import { kit, moduleText, slot } from './kit_module.js';
import { $, changed, kitTimes, state } from './state.js';

// The frame the kit's import takes with no --crop or --focus.
function middleFrame(width, height) {
  if (kit.x.frame_of(width, height, 0, 0, 0, 0, -1, -1) !== 1) return { left: 0, top: 0, width, height };
  const v = new Float64Array(kit.output().buffer);
  return { left: v[0], top: v[1], width: v[2], height: v[3] };
}

export async function takeImage(file) {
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
  state.imageFile = file;
  setImage({ source: bitmap, width: bitmap.width, height: bitmap.height });
}

// An image that did not become the picture leaves the board as it was
// (its picture, notes and downloads), and says so beside the picture
// until a picture is taken.
function keepPicture(reason) {
  state.pictureTrouble = `${reason}; the advert keeps the picture it had`;
  check();
}

export function setImage(image) {
  if (image.source instanceof OffscreenCanvas) state.imageFile = null;   // one the page drew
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
  const at = kit.x.picture_bytes();   // first: it may grow the module's memory
  state.picture = new Uint8Array(kit.x.memory.buffer, at, 64000 + 768).slice();
  changed();
}

// A picture taken as it is (a board's picture.png opened again, or the
// work kept from before): into the kit's module in place of an import.
// `image` and `frame`, when given, are what it was imported from (the file
// chosen, and its frame); else the frame view shows the picture itself,
// at 4:3 as the advert does, so that it can be framed again. False, with
// the reason beside the picture, when the module does not take it.
export async function usePicture(picture, image = null, frame = null) {
  kit.put(slot.image, picture);
  if (kit.x.use_picture() !== 1) {
    keepPicture(kit.text());
    return false;
  }
  state.picture = picture.slice();
  state.pictureTrouble = '';
  state.pictureNotes = [];
  let bitmap = null;
  if (image) bitmap = await createImageBitmap(image, { imageOrientation: 'from-image' }).catch(() => null);
  if (bitmap && frame) {
    state.imageFile = image;
    state.image = { source: bitmap, width: bitmap.width, height: bitmap.height };
    state.frame = frame;
  } else {
    state.imageFile = null;
    state.image = pictureImage(picture);
    state.frame = { left: 0, top: 0, width: 640, height: 480 };
  }
  $('zoom').value = Math.max(1, Math.min(8, middleFrame(state.image.width, state.image.height).width / state.frame.width));
  drawFrameView();
  changed();
  return true;
}

// The picture (indexes and 8-bit palette) drawn at 640 x 480, 4:3.
function pictureImage(picture) {
  const small = new OffscreenCanvas(320, 200);
  const g = small.getContext('2d');
  const rgba = new ImageData(320, 200);
  for (let i = 0; i < 64000; ++i) {
    const c = 64000 + 3 * picture[i];
    rgba.data.set([picture[c], picture[c + 1], picture[c + 2], 255], 4 * i);
  }
  g.putImageData(rgba, 0, 0);
  const c = new OffscreenCanvas(640, 480), big = c.getContext('2d');
  big.imageSmoothingEnabled = false;
  big.drawImage(small, 0, 0, 640, 480);
  return { source: c, width: 640, height: 480 };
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
  // The band behind the banner, which the import darkens.
  const first = kit.x.band_first_row(), rows = kit.x.band_last_row() - first + 1;
  g.fillStyle = 'rgba(255, 215, 95, 0.35)';
  g.fillRect(x, y + (h * first) / 200, w, (h * rows) / 200);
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

// `dropped(file)`: true when it takes a file dropped on the page itself
// (a board's .zip), which is then no image.
export function frameViewControls(dropped = () => false) {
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
    if (file && !dropped(file)) takeImage(file);
  });
}

// A picture to start from before one is chosen: a dusk sky over hills.
export function startingImage() {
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

