// Going on with a board another day: its folder opened again (as the .zip
// the page downloads, or the folder itself), and the work kept in this
// browser (IndexedDB) as it changes, so that a reload finds it.
import { fieldValues, takeFieldValues, takeTexts } from './board.js';
import { eyesOf, setEyes } from './eyes.js';
import { takeImage, usePicture } from './picture.js';
import { readPicture } from './png.js';
import { $, state } from './state.js';
import { unzip } from './zip.js';

// A board's folder is a few small texts and a 320 x 200 picture; a .zip
// that unpacks to more is not one.
const mostFolderBytes = 16 << 20;
const needed = ['banner.txt', 'notice.txt', 'board.txt', 'picture.png'];

function say(lines, level = 'error') {
  $('messages-open').replaceChildren(...lines.map((text) => {
    const li = document.createElement('li');
    li.className = level;
    li.textContent = `${level}: ${text}`;
    return li;
  }));
}

// The board's files from a folder's files by their paths: those of the
// folder nearest the top that holds a banner.txt.
function boardFiles(paths) {
  const folderOf = (p) => p.slice(0, p.lastIndexOf('/') + 1);
  const banners = [...paths.keys()].filter((p) => p.split('/').pop() === 'banner.txt')
    .sort((a, b) => a.split('/').length - b.split('/').length);
  if (!banners.length) return null;
  const folder = folderOf(banners[0]);
  const files = new Map();
  for (const [p, bytes] of paths) if (folderOf(p) === folder) files.set(p.slice(folder.length), bytes);
  return files;
}

// Opens the board whose files are `paths` (path in its folder or zip:
// bytes), named `name` in what the page says.
async function openBoard(name, paths) {
  const files = boardFiles(paths);
  const missing = needed.filter((n) => !files?.has(n));
  if (missing.length) {
    say([`${name} is not a board's folder: it has no ${missing.join(', ')}; the board stays as it was`]);
    return;
  }
  takeTexts({ banner: files.get('banner.txt'), notice: files.get('notice.txt'), names: files.get('board.txt') });
  const { eyes, others } = eyesOf(new TextDecoder().decode(files.get('eyes.txt') ?? new Uint8Array()));
  setEyes(eyes);
  const notes = others.map((n) => `line ${n} of its eyes.txt is no eye the page places (small X Y or big X Y): left out`);
  const png = files.get('picture.png');
  const picture = await readPicture(png);
  // A picture.png that is not yet the advert's (another size, true
  // colour) is imported, as vorlanmere-kit import would make it.
  if (!picture) await takeImage(new File([png], 'picture.png', { type: 'image/png' }));
  else if (!(await usePicture(picture))) return;
  say([`${name} is open: the page goes on with it`, ...notes], notes.length ? 'warning' : 'note');
}

async function openZip(file) {
  let paths;
  try {
    paths = await unzip(new Uint8Array(await file.arrayBuffer()), mostFolderBytes);
  } catch (e) {
    say([`${file.name} cannot be opened: ${e.message}; the board stays as it was`]);
    return;
  }
  await openBoard(file.name, paths);
}

async function openFolder(list) {
  const paths = new Map();
  let total = 0;
  for (const f of list) {
    total += f.size;
    if (total > mostFolderBytes) {
      say([`the folder holds more than the ${mostFolderBytes.toLocaleString('en')} bytes a board's folder does; the board stays as it was`]);
      return;
    }
    paths.set(f.webkitRelativePath || f.name, new Uint8Array(await f.arrayBuffer()));
  }
  await openBoard(list[0]?.webkitRelativePath?.split('/')[0] || 'the folder', paths);
}

// True when `file` dropped on the page is a board's .zip (not an image).
export function isZip(file) { return /\.zip$/i.test(file.name) || file.type === 'application/zip'; }
export function openDropped(file) { return openZip(file); }

// ---- Kept in the browser --------------------------------------------------
const store = 'work';
function database() {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('vorlanmere-kit', 1);
    open.onupgradeneeded = () => open.result.createObjectStore(store);
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
}
async function inStore(mode, act) {
  const db = await database();
  try {
    return await new Promise((resolve, reject) => {
      const t = db.transaction(store, mode);
      const request = act(t.objectStore(store));
      t.oncomplete = () => resolve(request?.result);
      t.onerror = () => reject(t.error);
    });
  } finally {
    db.close();
  }
}

// The work as it stands: the fields, the eyes, the picture, and the image
// and frame it was imported from.
function work() {
  return {
    fields: fieldValues(), eyes: state.eyes, picture: state.picture,
    image: state.imageFile, frame: state.imageFile ? state.frame : null,
  };
}

let keepTimer = 0, kept = Promise.resolve();
export function keepSoon() {
  clearTimeout(keepTimer);
  keepTimer = setTimeout(() => {
    if (!state.picture) return;
    kept = inStore('readwrite', (s) => s.put(work(), 'board')).catch(() => {});   // a browser that keeps nothing
    kept.then(() => { document.documentElement.dataset.kept = String(Date.now()); });
  }, 250);
}

// The work kept from before, put back; false when there is none.
export async function restoreWork() {
  let saved;
  try {
    saved = await inStore('readonly', (s) => s.get('board'));
  } catch {
    return false;
  }
  if (!saved?.picture || !(saved.picture instanceof Uint8Array)) return false;
  takeFieldValues(saved.fields);
  setEyes(Array.isArray(saved.eyes) ? saved.eyes : []);
  return usePicture(saved.picture, saved.image instanceof Blob ? saved.image : null, saved.frame);
}

export function workControls() {
  $('board-file').addEventListener('change', (e) => e.target.files[0] && openZip(e.target.files[0]));
  $('board-folder').addEventListener('change', (e) => e.target.files.length && openFolder([...e.target.files]));
  $('start-again').addEventListener('click', async () => {
    clearTimeout(keepTimer);
    await kept;
    await inStore('readwrite', (s) => s.delete('board')).catch(() => {});
    location.reload();
  });
}
