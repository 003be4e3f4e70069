// The kit's page: the picture framed and imported, the texts and eyes
// checked as they change, the advert played from them, and the downloads,
// all by the kit's own code in kit.wasm (kit_exports.cpp), the advert's
// module and player (feature/player/player.js) and the GIF's module
// (record.wasm, record_exports.cpp). The page calls start(inputs(...)).
// Its parts are modules beside this one, one a part of the page: the
// kit's module (kit_module.js), what the page holds (state.js), the
// messages, the board's files and their check (board.js), the picture,
// the eyes, the preview, the downloads, the GIF, and the work kept and
// opened again (work.js). In the one file (kit.html) they are put into the
// page's script, with everything they need packed in; in the served
// folder (kit/) the page imports this one, and the modules and templates
// are files beside it (make_kit_page.cmake).
import { check, takeTexts } from './board.js';
import { downloadControls } from './downloads.js';
import { gifControls } from './gif.js';
import { kit, slot, startKit } from './kit_module.js';
import { frameViewControls, setImage, startingImage } from './picture.js';
import { previewControls, restart, startPreview } from './preview.js';
import { $, changed, onChange } from './state.js';
import { isZip, keepSoon, openDropped, restoreWork, workControls } from './work.js';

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
  await startKit(kitBytes);
  startPreview(await WebAssembly.compile(playerBytes));
  gifControls(await WebAssembly.compile(recordBytes));
  kit.put(slot.exeTemplate, exeTemplate);
  kit.put(slot.pageTemplate, pageTemplate);
  // As `vorlanmere-kit new` starts a folder: Vorlanmere's texts, marked
  // for replacing (make_kit_page.cmake).
  takeTexts({ banner, notice, names });
  // Something of the board changed: check it, and play it when it passes.
  onChange(() => {
    if (check()) restart(document.querySelector('input[name=restart]:checked').value);
  });
  for (const id of ['banner', 'notice-1', 'notice-2', 'notice-3', 'title', 'program'])
    $(id).addEventListener('input', changed);
  onChange(keepSoon);
  frameViewControls((file) => isZip(file) && (openDropped(file), true));
  previewControls();
  downloadControls();
  workControls();
  if (!(await restoreWork())) setImage(startingImage());
  document.documentElement.dataset.ready = 'true';
}
