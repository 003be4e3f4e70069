// The downloads: the MS-DOS program, the board's page and its folder, as
// the kit writes them.
import { check, files } from './board.js';
import { kit, programName, screenName, shortName } from './kit_module.js';
import { picturePng } from './png.js';
import { $, state } from './state.js';
import { zip } from './zip.js';

export function save(name, bytes, type) {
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


export function downloadControls() {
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
  // The board's BBS screens, their records dated today as the kit dates
  // them (its clock's UTC day).
  for (const [id, which] of [['download-notice-screen', 0], ['download-picture-screen', 1]]) {
    $(id).addEventListener('click', () => {
      if (!check()) return;
      const d = new Date();
      const today = d.getUTCFullYear() * 10000 + (d.getUTCMonth() + 1) * 100 + d.getUTCDate();
      if (kit.x.write_screen(which, today) !== 1) return showDownloadError(kit.text());
      save(screenName(which), kit.output(), 'application/octet-stream');
    });
  }
  $('download-zip').addEventListener('click', async () => {
    if (!check()) return;
    const f = files(), utf8 = new TextEncoder();
    const entries = [['banner.txt', utf8.encode(f.banner)], ['notice.txt', utf8.encode(f.notice)],
      ['board.txt', utf8.encode(f.names)]];
    if (state.eyes.length) entries.push(['eyes.txt', utf8.encode(f.eyes)]);
    entries.push(['picture.png', await picturePng(state.picture)]);
    save(`${shortName()}.zip`, zip(shortName(), entries), 'application/zip');
  });
}


export function showDownloadError(text) {
  const li = document.createElement('li');
  li.className = 'error';
  li.textContent = 'error: ' + text;
  $('messages-other').replaceChildren(li);
}

